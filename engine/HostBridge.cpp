/*
 * Keeps a table of callbacks, one for each class path, name and signature, and runs the matching
 * one when the game asks for a host method. A call is checked in stages: the signature is parsed
 * into argument types, the callback is looked up, and the arguments are compared with those types
 * before it runs. The same parser guards registration, so a stored entry has a signature that a
 * call can accept. One mutex covers the table and the logging switch, but is released before the
 * callback starts.
 */
#include "engine/HostBridge.h"

#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>

namespace eng {
namespace {

enum class ArgType { String, Int };

const std::string kStringCode = "Ljava/lang/String;";

// Never destroyed: a thread still running while the process exits may still take it.
std::mutex& bridgeMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}
std::map<std::string, HostBridge::Method> gMethods;  // key: CLASS.NAMESIG
bool gLogCalls = false;

// An accepted signature begins with "(", which separates it from the name, so overloads get their
// own entries: "a.B" , "f" and "(I)V" give "a.B.f(I)V".
std::string methodKey(const std::string& classPath, const std::string& name,
                      const std::string& signature) {
  return classPath + "." + name + signature;
}

// "(Ljava/lang/String;I)V" -> {String, Int}; nothing for anything else, so an unexpected
// signature is refused instead of being called with arguments it cannot mean.
std::optional<std::vector<ArgType>> parseSignature(const std::string& signature) {
  // The length test comes first because size() - 2 is unsigned and would wrap for a shorter
  // string; "()V", with three characters, is the shortest form accepted.
  if (signature.size() < 3 || signature.front() != '(' ||
      signature.compare(signature.size() - 2, 2, ")V") != 0) {
    return std::nullopt;
  }
  std::vector<ArgType> types;
  size_t at = 1;
  // Index of the closing bracket: for "(I)V" it is 2, so the loop reads only index 1, and for
  // "()V" it is 1, which leaves the list empty.
  size_t end = signature.size() - 2;
  while (at < end) {
    if (signature[at] == 'I') {
      types.push_back(ArgType::Int);
      at += 1;
    } else if (signature.compare(at, kStringCode.size(), kStringCode) == 0 &&
               at + kStringCode.size() <= end) {
      types.push_back(ArgType::String);
      at += kStringCode.size();
    } else {
      return std::nullopt;
    }
  }
  return types;
}

// Arg has just two alternatives, so whatever is not an int is a string; a third would need its own
// case here and in callLine.
ArgType typeOf(const HostBridge::Arg& arg) {
  return std::holds_alternative<int>(arg) ? ArgType::Int : ArgType::String;
}

std::string typeList(const std::vector<ArgType>& types) {
  std::string text = "(";
  for (size_t i = 0; i < types.size(); ++i) {
    text += (i ? ", " : "");
    text += types[i] == ArgType::Int ? "int" : "string";
  }
  return text + ")";
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  // Read as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative, pass the c
  // < 0x20 test and be escaped.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);  // UTF-8 bytes pass through unchanged
        }
    }
  }
  return out + "\"";
}

std::string callLine(const std::string& classPath, const std::string& name,
                     const std::string& signature, const std::vector<HostBridge::Arg>& args) {
  std::string line = "host call " + classPath + "." + name + " " + signature;
  for (const auto& arg : args) {
    line += " ";
    line += std::holds_alternative<int>(arg) ? std::to_string(std::get<int>(arg))
                                             : quoted(std::get<std::string>(arg));
  }
  return line;
}

bool argumentsMatch(const std::vector<ArgType>& expected,
                    const std::vector<HostBridge::Arg>& args) {
  // Must precede the loop, which uses positions in args to index expected.
  if (expected.size() != args.size()) {
    return false;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (typeOf(args[i]) != expected[i]) {
      return false;
    }
  }
  return true;
}

std::vector<ArgType> typesOf(const std::vector<HostBridge::Arg>& args) {
  std::vector<ArgType> types;
  for (const auto& arg : args) {
    types.push_back(typeOf(arg));
  }
  return types;
}

}  // namespace

void HostBridge::registerMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature, Method method) {
  if (!parseSignature(signature)) {
    log("host bridge: unsupported signature %s for %s.%s", signature.c_str(), classPath.c_str(),
        name.c_str());
    return;
  }
  std::lock_guard<std::mutex> lock(bridgeMutex());
  std::string key = methodKey(classPath, name, signature);
  // Empty methods are never stored, so callStaticVoidMethod can take an empty copy to mean that
  // nothing was found.
  if (!method) {
    gMethods.erase(key);
    return;
  }
  gMethods[key] = std::move(method);
}

bool HostBridge::hasMethod(const std::string& classPath, const std::string& name,
                           const std::string& signature) {
  std::lock_guard<std::mutex> lock(bridgeMutex());
  return gMethods.count(methodKey(classPath, name, signature)) != 0;
}

bool HostBridge::callStaticVoidMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature,
                                      const std::vector<Arg>& args) {
  std::string key = methodKey(classPath, name, signature);
  Method method;
  {
    std::lock_guard<std::mutex> lock(bridgeMutex());
    if (gLogCalls) {
      logLine(callLine(classPath, name, signature, args));
    }
    auto found = gMethods.find(key);
    if (found != gMethods.end()) {
      // Copied, so the callable outlives the lock even if its entry is replaced or erased while it
      // runs.
      method = found->second;
    }
  }
  // Tested before the lookup result, since an unsupported signature is never in the table and
  // would otherwise be logged as a missing method.
  auto expected = parseSignature(signature);
  if (!expected) {
    log("host bridge: unsupported signature %s for %s.%s", signature.c_str(), classPath.c_str(),
        name.c_str());
    return false;
  }
  if (!method) {
    log("host bridge: no method %s", key.c_str());
    return false;
  }
  if (!argumentsMatch(*expected, args)) {
    log("host bridge: arguments do not match %s: expected %s, got %s", key.c_str(),
        typeList(*expected).c_str(), typeList(typesOf(args)).c_str());
    return false;
  }
  // Runs on the caller's thread with types already matched, so std::get by the signature's types
  // succeeds.
  method(args);
  return true;
}

void HostBridge::setLogCalls(bool on) {
  std::lock_guard<std::mutex> lock(bridgeMutex());
  gLogCalls = on;
}

bool HostBridge::logCalls() {
  std::lock_guard<std::mutex> lock(bridgeMutex());
  return gLogCalls;
}

// A call that has already copied its method still runs it after this.
void HostBridge::clear() {
  std::lock_guard<std::mutex> lock(bridgeMutex());
  gMethods.clear();
  gLogCalls = false;
}

}  // namespace eng
