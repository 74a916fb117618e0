// The bridge to the host app: static void methods looked up by class path, name and signature.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

/// On a phone the host's methods live on the app's side; on the desktop the launcher
/// registers stand-ins here. Thread-safe, though the game calls it on the main thread only.
///
/// Signatures use the host's type codes: "(" argument codes ")V", where an argument is
/// "Ljava/lang/String;" (a UTF-8 string) or "I" (an int); e.g. "()V",
/// "(Ljava/lang/String;)V", "(Ljava/lang/String;Ljava/lang/String;)V", "(I)V". Nothing
/// comes back, so only void methods exist.
class HostBridge {
 public:
  using Arg = std::variant<std::string, int>;
  using Method = std::function<void(const std::vector<Arg>&)>;

  /// Adds (or replaces) a method. A signature outside the codes above is logged
  /// ("host bridge: unsupported signature SIG for CLASS.NAME") and not registered; an empty
  /// method removes the entry.
  static void registerMethod(const std::string& classPath, const std::string& name,
                             const std::string& signature, Method method);

  static bool hasMethod(const std::string& classPath, const std::string& name,
                        const std::string& signature);

  /// Calls a registered method with the arguments and returns true. The call is skipped and
  /// false returned, with one log line naming it, when:
  ///  - the signature is not one of the supported forms;
  ///  - no such method is registered, e.g.
  ///    "host bridge: no method com.zador.brimzel.BrimzelActivity.showAd()V";
  ///  - the arguments do not match the signature in number or type.
  /// With call logging on, every call is first logged as one line, whatever comes of it:
  ///   host call CLASS.NAME SIG ARG...
  /// strings in double quotes (backslash, quote and control characters escaped C-style),
  /// ints plain, e.g.
  ///   host call com.zador.brimzel.BrimzelActivity.share (Ljava/lang/String;)V "Brimzel 2016"
  /// The method runs outside the bridge's lock, so it may itself use the bridge.
  static bool callStaticVoidMethod(const std::string& classPath, const std::string& name,
                                   const std::string& signature, const std::vector<Arg>& args);

  /// Logs every call (headless runs turn it on so scripts can check the host requests).
  static void setLogCalls(bool on);
  static bool logCalls();

  /// Removes every method and turns call logging off (tests start from a clean bridge).
  static void clear();
};

}  // namespace eng
