// The host bridge: lookup by class, name and signature, argument checks and the call log.
#include "common/LogCapture.h"

#include "engine/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::HostBridge;
using Args = std::vector<HostBridge::Arg>;

// Registers recording handlers with the static HostBridge, calls them by class, name and
// signature, and compares what arrived and what was logged. A call that fits reaches its handler
// and returns true; one that cannot be delivered returns false, leaves mCalls empty and logs the
// reason. Methods and the call-log switch belong to the bridge and not to a test, so the fixture
// clears them before and after each one. The tables write out whole log lines, which makes their
// wording part of what is checked.
const char* const kActivity = "com.zador.brimzel.BrimzelActivity";
// Java's notation for a method type: two String parameters in the parentheses, then V for a void
// return.
const char* const kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

// Serves both as a table row and as the record of a call, so expected and received values compare
// field by field.
struct Call {
  std::string classPath, name, signature;
  Args args;
};

// Used in failure messages. The arguments 7 and "a" give [7 "a" ], with a space after each one. An
// argument that is not an int is read as a string.
std::string describe(const Args& args) {
  std::string text;
  for (const auto& arg : args) {
    text += std::holds_alternative<int>(arg) ? std::to_string(std::get<int>(arg))
                                             : "\"" + std::get<std::string>(arg) + "\"";
    text += " ";
  }
  return "[" + text + "]";
}

class HostBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { HostBridge::clear(); }
  // Handlers made by registerRecorder hold a pointer to this fixture, so they must be gone from
  // the bridge before it is destroyed.
  void TearDown() override { HostBridge::clear(); }

  // Registers a method that records what reached it, under exactly these names.
  void registerRecorder(const std::string& classPath, const std::string& name,
                        const std::string& signature) {
    // The three names are captured by value, so the handler does not depend on the caller's
    // strings. It records the names it was registered under, which shows which registration the
    // bridge picked.
    HostBridge::registerMethod(classPath, name, signature,
                               [this, classPath, name, signature](const Args& args) {
                                 mCalls.push_back({classPath, name, signature, args});
                               });
  }

  std::vector<Call> mCalls;
};

TEST_F(HostBridgeTest, RegisteredMethodReceivesItsCallExactly) {
  const Call cases[] = {
      {kActivity, "showAd", "()V", {}},
      {kActivity, "showAdBannerBottom", "()V", {}},
      {kActivity, "hideBanner", "()V", {}},
      {kActivity, "share", "(Ljava/lang/String;)V", {std::string("Brimzel 2016")}},
      {kActivity, "sharephoto", kTwoStrings,
       {std::string("/tmp/x/screenshot.png"), std::string("Brimzel 2016")}},
      {"com.example.Other", "setLevel", "(I)V", {7}},
      {"com.example.Other", "mixed", "(Ljava/lang/String;I)V", {std::string("Việt Nam"), -3}},
  };
  // All seven are registered before the first call, so each lookup has to pick the right one among
  // the others.
  for (const auto& c : cases) {
    registerRecorder(c.classPath, c.name, c.signature);
  }
  LogCapture log;
  for (const auto& c : cases) {
    ASSERT_TRUE(HostBridge::hasMethod(c.classPath, c.name, c.signature)) << c.name;
    // Emptied before each call, so a size of 1 means that this call ran exactly one handler.
    mCalls.clear();
    EXPECT_TRUE(HostBridge::callStaticVoidMethod(c.classPath, c.name, c.signature, c.args))
        << c.name;
    ASSERT_EQ(1u, mCalls.size()) << c.name;
    EXPECT_EQ(c.classPath, mCalls[0].classPath);
    EXPECT_EQ(c.name, mCalls[0].name);
    EXPECT_EQ(c.signature, mCalls[0].signature);
    EXPECT_EQ(c.args, mCalls[0].args)
        << c.name << ": expected " << describe(c.args) << ", got " << describe(mCalls[0].args);
  }
  EXPECT_TRUE(log.lines().empty()) << "call logging is off by default\n" << log.dump();
}

TEST_F(HostBridgeTest, UnknownMethodIsSkippedWithALogLine) {
  registerRecorder(kActivity, "share", "(Ljava/lang/String;)V");
  struct Missing {
    std::string classPath, name, signature;
    std::string expectedLine;
  };
  // Each case differs from the registered method in one part: the name, the signature, then the
  // class. A match on class and name alone is not enough, so there is no fallback to another
  // signature.
  const Missing cases[] = {
      {kActivity, "showAd", "()V",
       "host bridge: no method com.zador.brimzel.BrimzelActivity.showAd()V"},
      {kActivity, "share", "()V", "host bridge: no method com.zador.brimzel.BrimzelActivity.share()V"},
      {"com.zador.brimzel.Other", "share", "(Ljava/lang/String;)V",
       "host bridge: no method com.zador.brimzel.Other.share(Ljava/lang/String;)V"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // Asking is silent: of the two calls in this round, only the real call may add a line.
    EXPECT_FALSE(HostBridge::hasMethod(c.classPath, c.name, c.signature)) << c.expectedLine;
    EXPECT_FALSE(HostBridge::callStaticVoidMethod(c.classPath, c.name, c.signature, {}))
        << c.expectedLine;
    EXPECT_EQ(std::vector<std::string>{c.expectedLine}, log.lines()) << log.dump();
  }
  EXPECT_TRUE(mCalls.empty());
}

TEST_F(HostBridgeTest, ArgumentsThatDoNotFitTheSignatureAreSkipped) {
  struct Mismatch {
    std::string signature;
    Args args;
    std::string expectedLine;
  };
  // The method is found in each case, so the refusal comes from comparing the arguments: too many,
  // too few, or the wrong type. Nothing is converted, so the string "7" does not fit an int, nor 5
  // a string.
  const Mismatch cases[] = {
      {"()V", {std::string("extra")},
       "host bridge: arguments do not match com.zador.brimzel.BrimzelActivity.m()V: "
       "expected (), got (string)"},
      {"(Ljava/lang/String;)V", {},
       "host bridge: arguments do not match com.zador.brimzel.BrimzelActivity.m(Ljava/lang/String;)V: "
       "expected (string), got ()"},
      {"(Ljava/lang/String;)V", {5},
       "host bridge: arguments do not match com.zador.brimzel.BrimzelActivity.m(Ljava/lang/String;)V: "
       "expected (string), got (int)"},
      {kTwoStrings, {std::string("/tmp/x/screenshot.png")},
       "host bridge: arguments do not match com.zador.brimzel.BrimzelActivity.m"
       "(Ljava/lang/String;Ljava/lang/String;)V: expected (string, string), got (string)"},
      {"(I)V", {std::string("7")},
       "host bridge: arguments do not match com.zador.brimzel.BrimzelActivity.m(I)V: "
       "expected (int), got (string)"},
  };
  for (const auto& c : cases) {
    // Leaves just the current signature registered under "m".
    HostBridge::clear();
    mCalls.clear();
    registerRecorder(kActivity, "m", c.signature);
    LogCapture log;
    EXPECT_FALSE(HostBridge::callStaticVoidMethod(kActivity, "m", c.signature, c.args))
        << c.signature << " with " << describe(c.args);
    EXPECT_TRUE(mCalls.empty()) << c.signature << " with " << describe(c.args);
    EXPECT_EQ(std::vector<std::string>{c.expectedLine}, log.lines()) << log.dump();
  }
}

TEST_F(HostBridgeTest, UnsupportedSignaturesAreRefused) {
  // In order: a boolean parameter, an int return, no return type, no parentheses, a class name
  // without its semicolon, and a long parameter.
  const char* const signatures[] = {"(Z)V", "(Ljava/lang/String;)I", "()", "V", "(Ljava/lang/String)V",
                                    "(J)V"};
  for (const char* signature : signatures) {
    // Capturing has to start before the registration, because that is refused with a line of its
    // own.
    LogCapture log;
    registerRecorder(kActivity, "m", signature);
    EXPECT_FALSE(HostBridge::hasMethod(kActivity, "m", signature)) << signature;
    EXPECT_FALSE(HostBridge::callStaticVoidMethod(kActivity, "m", signature, {})) << signature;
    std::string expected = std::string("host bridge: unsupported signature ") + signature +
                           " for com.zador.brimzel.BrimzelActivity.m";
    // One line comes from registering and the same again from calling, while hasMethod adds none.
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{expected, expected}), log.lines()) << log.dump();
  }
  EXPECT_TRUE(mCalls.empty());
}

TEST_F(HostBridgeTest, CallLogWritesOneLinePerCall) {
  registerRecorder(kActivity, "sharephoto", kTwoStrings);
  registerRecorder(kActivity, "showAd", "()V");
  registerRecorder("com.example.Other", "setLevel", "(I)V");
  registerRecorder(kActivity, "share", "(Ljava/lang/String;)V");
  HostBridge::setLogCalls(true);
  struct Logged {
    std::string classPath, name, signature;
    Args args;
    std::string expectedLine;
  };
  // Strings are logged in quotes and ints bare. Quotes, backslashes, newlines and tabs inside a
  // string are escaped, so a call stays on one line; the accented letters of the last case pass
  // through unchanged.
  const Logged cases[] = {
      {kActivity, "sharephoto", kTwoStrings,
       {std::string("/tmp/x/screenshot.png"), std::string("Brimzel 2016")},
       "host call com.zador.brimzel.BrimzelActivity.sharephoto "
       "(Ljava/lang/String;Ljava/lang/String;)V \"/tmp/x/screenshot.png\" \"Brimzel 2016\""},
      {kActivity, "showAd", "()V", {}, "host call com.zador.brimzel.BrimzelActivity.showAd ()V"},
      {"com.example.Other", "setLevel", "(I)V", {-12}, "host call com.example.Other.setLevel (I)V -12"},
      {kActivity, "share", "(Ljava/lang/String;)V", {std::string("say \"hi\"\\\n\tViệt")},
       "host call com.zador.brimzel.BrimzelActivity.share (Ljava/lang/String;)V "
       "\"say \\\"hi\\\"\\\\\\n\\tViệt\""},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_TRUE(HostBridge::callStaticVoidMethod(c.classPath, c.name, c.signature, c.args));
    EXPECT_EQ(std::vector<std::string>{c.expectedLine}, log.lines()) << log.dump();
  }
}

TEST_F(HostBridgeTest, CallLogIncludesCallsThatAreSkipped) {
  HostBridge::setLogCalls(true);
  LogCapture log;
  EXPECT_FALSE(HostBridge::callStaticVoidMethod(kActivity, "hideBanner", "()V", {}));
  // The call is logged before the lookup fails, so the log shows what was attempted and then why
  // nothing happened.
  std::vector<std::string> expected = {
      "host call com.zador.brimzel.BrimzelActivity.hideBanner ()V",
      "host bridge: no method com.zador.brimzel.BrimzelActivity.hideBanner()V"};
  EXPECT_EQ(expected, log.lines()) << log.dump();
}

TEST_F(HostBridgeTest, ClearForgetsMethodsAndTurnsTheCallLogOff) {
  registerRecorder(kActivity, "showAd", "()V");
  HostBridge::setLogCalls(true);
  // Both the method and the switch were set above, so the two checks below can pass only if clear
  // reset them.
  HostBridge::clear();
  EXPECT_FALSE(HostBridge::hasMethod(kActivity, "showAd", "()V"));
  EXPECT_FALSE(HostBridge::logCalls());
}

TEST_F(HostBridgeTest, MethodMayUseTheBridgeItself) {
  registerRecorder(kActivity, "hideBanner", "()V");
  // The outer call is still running while its handler calls in again, so a bridge that held a
  // plain mutex around the handler would deadlock here.
  HostBridge::registerMethod(kActivity, "showAd", "()V", [](const Args&) {
    HostBridge::callStaticVoidMethod(kActivity, "hideBanner", "()V", {});
  });
  EXPECT_TRUE(HostBridge::callStaticVoidMethod(kActivity, "showAd", "()V", {}));
  // The showAd handler records nothing itself, so the single entry comes from the nested call.
  ASSERT_EQ(1u, mCalls.size());
  EXPECT_EQ("hideBanner", mCalls[0].name);
}

}  // namespace
