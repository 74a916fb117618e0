// Load of the relay server: N pairs of simulated players on loopback play moves through the real
// brimzel-server, which runs alone on one CPU. For each N it prints the rooms held, the messages
// forwarded a second, the median and p99 latency of a move from one player to the other, and the
// server's memory and CPU per room.
//
//   bench_relay_load [--rooms 100,1000,5000] [--seconds 10] [--move-ms 250] [--threads 4] [--server-cpu C]
//
// Each move is three messages through the relay: the mover's launch, the other player's move end,
// the host's move end. A real match makes a move every few seconds; 250 ms is some ten times that.
#include <sched.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/NetHost.h"
#include "engine/net/NetMessage.h"

namespace {

using Clock = std::chrono::steady_clock;
using net::Message;
using net::MessageKind;

// A pair keeps both of its players on one host, so a full host carries 100 connections; 250 pairs
// make five hosts.
constexpr size_t kPairsPerHost = 50;  // client hosts spread over the server's shards by their port

struct Settings {
  std::vector<int> rooms{100, 1000, 5000};
  double seconds = 10;
  int moveMs = 250;
  int threads = 4;
  // Negative means no CPU was chosen; main then picks one itself.
  int serverCpu = -1;
};

// --- the server under load -----------------------------------------------------------------------

class Server {
 public:
  // Starts the server as a child process and waits up to 5 s (500 tries of 10 ms) for its port to
  // show up in the log. On failure port() stays 0, which the caller has to check before connecting
  // anyone.
  Server(int rooms, int cpu, const std::string& logPath) {
    // The limits leave headroom over the load, so that the server's own caps are not what is
    // measured: 1000 rooms give 1016 rooms and 2032 connections.
    const std::string maxRooms = std::to_string(rooms + 16), maxConnections = std::to_string(2 * rooms + 32);
    // Port 0 lets the kernel choose a free port, which is why the real one has to be read back
    // from the log.
    std::vector<std::string> words{BRIMZEL_SERVER_BINARY, "--address", "127.0.0.1", "--port", "0", "--stats-seconds", "0",
                                   "--max-rooms", maxRooms, "--max-connections", maxConnections,
                                   "--join-rate", "100000000", "--timeout-ms", "30000"};
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never left running by a bench that was stopped
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(cpu, &set);
      // The child inherits this process's CPU mask, from which main has removed the server's CPU,
      // so it has to be pinned again here. The mask survives execv.
      sched_setaffinity(0, sizeof set, &set);
      FILE* log = std::fopen(logPath.c_str(), "w");
      // Standard error goes to the log file because the parent looks there for the listening line.
      dup2(fileno(log), 2);
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit ends the child without running the parent's exit
      // handlers or flushing its copied stdio buffers a second time.
      _exit(127);
    }
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    for (int i = 0; i < 500 && port_ == 0; ++i) {
      // The file is opened and read from the start on each try, since the line may have been half
      // written the time before.
      std::ifstream in(logPath);
      std::stringstream text;
      text << in.rdbuf();
      std::smatch m;
      const std::string s = text.str();
      if (std::regex_search(s, m, listening)) port_ = static_cast<uint16_t>(std::stoi(m[1]));
      else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Waiting for the exit reaps the child and keeps the old server from still using the CPU when
  // the next size starts.
  ~Server() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  uint16_t port() const { return port_; }
  /// Resident memory, KB.
  long rssKb() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
      // The six characters of the label are cut off; std::stol then skips the blanks and stops
      // before the unit.
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
  }
  /// CPU time used so far, s.
  double cpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program's name in brackets and may itself hold blanks or brackets,
    // so the split starts after the last closing one. The first word read is then field 3, which
    // is where the loop's count begins.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::stol(f);
      if (i == 15) stime = std::stol(f);
    }
    // Both fields are in clock ticks: at 100 ticks a second, 250 of user and 50 of system time
    // make 3 s.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  pid_t pid_ = 0;
  uint16_t port_ = 0;
};

// --- the simulated players -----------------------------------------------------------------------

struct Pair {
  uint32_t peer[2] = {0, 0};  // side 1 hosts, side 2 joins
  bool welcomed[2] = {false, false};
  bool joined[2] = {false, false};
  bool joinSent = false;
  std::string code;
  uint32_t turn = 0;
  // Index of the side to move, 0 or 1; it flips as each move arrives, so it stays equal to turn %
  // 2.
  int mover = 0;
  // Set from sending a move until the other player has it, so a pair has at most one move on its
  // way and sentAt belongs to that one.
  bool inFlight = false;
  Clock::time_point sentAt, nextMove;
};

// Each worker thread fills its own, without locks; they are added up only after the threads have
// been joined.
struct Counters {
  std::vector<double> latencyUs;
  uint64_t messages = 0;
};

// One worker's share of the pairs. Nothing here waits for a reply: each event moves its pair on
// through hello, welcome, room, join and then moves, and step() has to be called over and over to
// keep that going.
class Players {
 public:
  Players(uint16_t port, size_t pairs, int moveMs) : moveMs_(moveMs) {
    std::string error;
    for (size_t made = 0; made < pairs; made += kPairsPerHost) {
      Host h;
      h.net = net::NetHost::client(2 * kPairsPerHost, net::kMaxMessageBytes, error);
      h.net->setTimeouts({5000, 10000});
      // The last host takes the remainder: 120 pairs are split 50, 50 and 20.
      const size_t n = std::min(kPairsPerHost, pairs - made);
      h.pairs.resize(n);
      for (size_t i = 0; i < n; ++i) {
        for (int side = 0; side < 2; ++side) {
          h.pairs[i].peer[side] = h.net->connect("127.0.0.1", port, error);
          // The seat is stored as an index, not a pointer, so it stays good when the host is moved
          // into the vector below.
          h.seatOf[h.pairs[i].peer[side]] = {i, side};
        }
      }
      hosts_.push_back(std::move(h));
    }
  }
  /// One round over every host: what arrived, then the moves that are due.
  void step(bool measuring, Counters& counters) {
    // Read once for the round, before the events. A pair whose move arrives during this round gets
    // a later nextMove, so it plays again in a following round at the earliest.
    const Clock::time_point now = Clock::now();
    for (Host& h : hosts_) {
      for (net::NetEvent e = h.net->poll(0); e.type != net::NetEvent::Type::None; e = h.net->poll(0)) {
        handle(h, e, measuring, counters);
      }
      for (Pair& p : h.pairs) {
        if (!p.joined[0] || !p.joined[1] || p.inFlight || now < p.nextMove) continue;
        Message m = net::simple(MessageKind::Move);
        m.turn = p.turn;
        // Discs 0 to 4 belong to side 0 and 5 to 9 to side 1: on turn 7 side 1 moves, with disc 5
        // + 2 = 7.
        m.disc = static_cast<uint8_t>(p.mover * 5 + p.turn % 5);
        m.vx = p.mover == 0 ? 20.0f : -20.0f;
        p.sentAt = Clock::now();
        p.inFlight = true;
        h.net->send(p.peer[p.mover], net::encode(m));
      }
      h.net->flush();
    }
  }
  size_t held() const {
    size_t n = 0;
    for (const Host& h : hosts_) {
      for (const Pair& p : h.pairs) n += p.joined[0] && p.joined[1];
    }
    return n;
  }

 private:
  struct Host {
    std::unique_ptr<net::NetHost> net;
    std::vector<Pair> pairs;
    std::unordered_map<uint32_t, std::pair<size_t, int>> seatOf;
  };

  void handle(Host& h, const net::NetEvent& e, bool measuring, Counters& counters) {
    const auto seat = h.seatOf.find(e.peer);
    if (seat == h.seatOf.end()) return;
    Pair& p = h.pairs[seat->second.first];
    const int side = seat->second.second;
    ++seen[static_cast<int>(e.type)];
    if (e.type == net::NetEvent::Type::Connected) return void(h.net->send(e.peer, net::encode(net::hello("1.0.0"))));
    if (e.type != net::NetEvent::Type::Message) return;
    Message m;
    std::string error;
    if (!net::decode(e.bytes.data(), e.bytes.size(), m, error)) return;
    switch (m.kind) {
      case MessageKind::Welcome:
        p.welcomed[side] = true;
        if (side == 0) h.net->send(e.peer, net::encode(net::simple(MessageKind::HostRoom)));
        joinWhenReady(h, p);
        break;
      case MessageKind::RoomReady:
        if (side == 0) p.code = m.code;
        joinWhenReady(h, p);
        break;
      case MessageKind::PeerJoined:
        p.joined[side] = true;
        // A random start within one move interval spreads the rooms out, so that they do not all
        // move at the same instant. The later of the two notices sets the time that counts.
        p.nextMove = Clock::now() + std::chrono::milliseconds(std::rand() % (moveMs_ + 1));
        break;
      case MessageKind::Move: arrived(h, p, side, m, measuring, counters); break;
      // The flag adds 1 while measuring and 0 otherwise; each side's arrival counts as a message
      // of its own.
      case MessageKind::MoveEnd: counters.messages += measuring; break;
      default: break;
    }
  }
  void joinWhenReady(Host& h, Pair& p) {
    // Called after a welcome and after the room is ready, since either can come last. The join
    // needs the host's code and the guest's welcome, and joinSent keeps it from going out twice.
    if (p.code.empty() || !p.welcomed[1] || p.joinSent) return;
    p.joinSent = true;
    Message join = net::simple(MessageKind::JoinRoom);
    join.code = p.code;
    h.net->send(p.peer[1], net::encode(join));
  }
  /// The other player has the move: both end it, the host naming the other side to play.
  void arrived(Host& h, Pair& p, int side, const Message& m, bool measuring, Counters& counters) {
    if (measuring) {
      counters.latencyUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - p.sentAt).count());
      ++counters.messages;
    }
    Message end = net::simple(MessageKind::MoveEnd);
    end.turn = m.turn;
    // Has to be worked out before mover is flipped below, or it would name the side that has just
    // played.
    end.number = static_cast<uint8_t>(1 - p.mover);
    h.net->send(p.peer[1], net::encode(end));  // the guest's hash first, then the host closes the move
    h.net->send(p.peer[0], net::encode(end));
    (void)side;
    p.turn++;
    p.mover = 1 - p.mover;
    p.inFlight = false;
    // The interval runs from the arrival, not from the sending, so a slower relay also lowers the
    // load: at 250 ms a room makes slightly under 4 moves, or 12 messages, a second.
    p.nextMove = Clock::now() + std::chrono::milliseconds(moveMs_);
  }

  std::vector<Host> hosts_;
  int moveMs_;

 public:
  size_t seen[4] = {0, 0, 0, 0};  // events by type, for a setup that does not finish
};

// --- one size ------------------------------------------------------------------------------------

double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const size_t at = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(at), v.end());
  return v[at];
}

void runSize(int rooms, const Settings& s, int serverCpu) {
  char logPath[] = "/tmp/bench_relay_load_server_XXXXXX";
  // mkstemp is wanted only for a unique file name; the child opens the file again by that name.
  close(mkstemp(logPath));
  Server server(rooms, serverCpu, logPath);
  if (server.port() == 0) return void(std::printf("%6d  the server did not start\n", rooms));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Memory before any player connects, taken off later to get what the rooms added.
  const long idleKb = server.rssKb();
  // No more threads than there are hosts to fill: 100 rooms need two hosts and so two threads,
  // even when four are allowed.
  const int threads = std::max(1, std::min(s.threads, (rooms + static_cast<int>(kPairsPerHost) - 1) / static_cast<int>(kPairsPerHost)));
  // Declared after the server, so the players are destroyed first, while it is still running.
  std::vector<std::unique_ptr<Players>> players;
  for (int t = 0; t < threads; ++t) {
    // The first threads take the remainder, so the shares add up to rooms: 5003 over four threads
    // is 1251, 1251, 1251 and 1250.
    const size_t share = static_cast<size_t>(rooms / threads + (t < rooms % threads ? 1 : 0));
    players.push_back(std::make_unique<Players>(server.port(), share, s.moveMs));
  }
  std::atomic<int> phase{0};  // 0 setting up, 1 measuring, 2 over
  std::vector<Counters> counters(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      while (phase != 2) {
        players[static_cast<size_t>(t)]->step(phase == 1, counters[static_cast<size_t>(t)]);
        // Arrivals wait out this pause before they are polled, so it is part of the latency
        // reported.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  auto heldNow = [&] {
    size_t n = 0;
    for (auto& p : players) n += p->held();
    return n;
  };
  const Clock::time_point setupEnd = Clock::now() + std::chrono::seconds(30);
  while (heldNow() < static_cast<size_t>(rooms) && Clock::now() < setupEnd) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // A setup that runs out of time is still measured; the held column then shows how many rooms
  // there really were.
  if (heldNow() < static_cast<size_t>(rooms)) {
    for (auto& p : players) std::fprintf(stderr, "setup: connected %zu, messages %zu, closed %zu\n", p->seen[1], p->seen[2], p->seen[3]);
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));  // every room past its first move
  const long loadedKb = server.rssKb();
  const double cpu0 = server.cpuSeconds();
  phase = 1;
  std::this_thread::sleep_for(std::chrono::duration<double>(s.seconds));
  const double cpu = server.cpuSeconds() - cpu0;
  phase = 2;
  // The counters may be read only after this, when no worker writes to them any more.
  for (auto& w : workers) w.join();
  const size_t held = heldNow();
  std::vector<double> latency;
  uint64_t messages = 0;
  for (Counters& c : counters) {
    latency.insert(latency.end(), c.latencyUs.begin(), c.latencyUs.end());
    messages += c.messages;
  }
  // Part of one CPU in use: 5 s over a 10 s run is 0.5, printed as 50 %, and with 1000 rooms as
  // 500 us per room and second.
  const double share = cpu / s.seconds;
  unlink(logPath);
  std::printf("%6d  %6zu  %9.0f  %9.0f  %9.0f  %10.0f  %9.2f  %8.1f  %9.1f\n", rooms, held,
              static_cast<double>(messages) / s.seconds, percentile(latency, 0.5), percentile(latency, 0.99),
              1024.0 * static_cast<double>(loadedKb - idleKb) / rooms, 1024.0 * static_cast<double>(loadedKb) / rooms / 1024.0,
              100.0 * share, 1e6 * share / rooms);
  std::fflush(stdout);
}

std::vector<int> numbers(const std::string& list) {
  std::vector<int> out;
  std::stringstream in(list);
  // An item that is not a number makes std::stoi throw; a comma at the very end adds nothing.
  for (std::string item; std::getline(in, item, ',');) out.push_back(std::stoi(item));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--rooms") s.rooms = numbers(value);
    else if (option == "--seconds") s.seconds = std::stod(value);
    else if (option == "--move-ms") s.moveMs = std::stoi(value);
    else if (option == "--threads") s.threads = std::stoi(value);
    else if (option == "--server-cpu") s.serverCpu = std::stoi(value);
    else return std::fprintf(stderr, "unknown option %s\n", option.c_str()), 2;
  }
  cpu_set_t allowed;
  sched_getaffinity(0, sizeof allowed, &allowed);
  int serverCpu = s.serverCpu;
  // Takes the highest CPU this process may use, such as 7 out of 0 to 7; a CPU given on the
  // command line skips the loop.
  for (int c = CPU_SETSIZE - 1; serverCpu < 0 && c >= 0; --c) {
    if (CPU_ISSET(c, &allowed)) serverCpu = c;
  }
  CPU_CLR(serverCpu, &allowed);  // the players keep off the server's CPU
  // Done before any worker exists, because new threads inherit the mask. With a single CPU nothing
  // would be left, so the mask stays as it is and the players share it with the server.
  if (CPU_COUNT(&allowed) > 0) sched_setaffinity(0, sizeof allowed, &allowed);
  std::printf("relay load: the server alone on CPU %d, a move every %d ms a room, %.0f s measured\n", serverCpu,
              s.moveMs, s.seconds);
  std::printf(" rooms    held  msgs/s    median us  p99 us     bytes/room  KB/room    server   CPU us\n");
  std::printf("                                                (added)     (all)      CPU %%   /room/s\n");
  for (int rooms : s.rooms) runSize(rooms, s, serverCpu);
  return 0;
}
