// A broken engine rule aborts with a line that says how to fix it; in a release build the
// same mistake logs that line once and the engine leaves the call undone.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <regex>
#include <string>

#include "engine/ActionManager.h"
#include "engine/Assert.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/TouchListener.h"
#include "common/LogCapture.h"

namespace {

/// An object whose destructor drops a reference it does not have, as a callback run while
/// the object is deleted might.
class ReleasesWhileDeleted : public eng::Ref {
 public:
  // The destructor runs because the last reference has gone, so this call has none to drop. If it
  // were carried out, the object would be deleted a second time.
  ~ReleasesWhileDeleted() override { release(); }
};

// The caller has nothing to delete: create() hands the child to the auto-release pool, which the
// fixture drains after each test.
eng::Node* childOf(eng::Node* parent) {
  eng::Node* child = eng::Node::create();
  parent->addChild(child);
  return child;
}

// One row serves both tests below. The aborting test ignores what run() returns and expects the
// process to die; the logging test needs it to return true. The text in says is a regular
// expression, hence the escaped brackets, and it is read both by GoogleTest's death-test matcher
// and by std::regex, so it must be valid in both.
struct Misuse {
  const char* name;
  /// The mistake, then whether the engine left everything as it was before it.
  std::function<bool()> run;
  /// What the line must say: what went wrong and what to do.
  const char* says;
};

// Every entry builds its own objects, as each runs in separate tests and cannot count on another
// having run before it.
const Misuse kMisuses[] = {
    {"adding a child that has a parent",
     [] {
       eng::Node *first = eng::Node::create(), *second = eng::Node::create();
       eng::Node* child = childOf(first);
       second->addChild(child);
       return child->getParent() == first && second->getChildrenCount() == 0;
     },
     "already has a parent: call removeFromParent\\(\\) on it first"},
    {"adding a child twice",
     [] {
       eng::Node* parent = eng::Node::create();
       // childOf() has already added the child, so this outer call is the mistake; the count must
       // stay at 1.
       parent->addChild(childOf(parent));
       return parent->getChildrenCount() == 1;
     },
     "already a child of this one: setLocalZOrder\\(\\) changes its order"},
    {"adding a node to itself",
     [] {
       eng::Node* node = eng::Node::create();
       node->addChild(node);
       return node->getParent() == nullptr && node->getChildrenCount() == 0;
     },
     "cannot be its own child"},
    {"adding a node to its own descendant",
     [] {
       eng::Node* top = eng::Node::create();
       eng::Node* grandchild = childOf(childOf(top));
       // top is two levels above grandchild, so a check of the direct parent alone would let this
       // loop through.
       grandchild->addChild(top);
       return top->getParent() == nullptr && grandchild->getChildrenCount() == 0;
     },
     "ancestor of this node, which would make a loop: add this node to it instead"},
    {"adding nothing",
     [] {
       eng::Node* parent = eng::Node::create();
       parent->addChild(nullptr, 1);
       return parent->getChildrenCount() == 0;
     },
     "addChild\\(nullptr\\): the child's create\\(\\) failed"},
    {"removing a node that is not a child",
     [] {
       eng::Node *parent = eng::Node::create(), *other = eng::Node::create();
       eng::Node* child = childOf(other);
       parent->removeChild(child);
       return child->getParent() == other && other->getChildrenCount() == 1;
     },
     "not a child of this one: call removeFromParent\\(\\) on the node itself"},
    {"releasing a created object",
     [] {
       eng::AutoreleasePool* pool = eng::AutoreleasePool::getInstance();
       // Taken before create(), so equality means the pool has dropped its entry: n, then n + 1
       // once the node exists, then n again. An entry left behind would make the next drain
       // release a deleted node.
       const size_t pooled = pool->size();
       eng::Node* node = eng::Node::create();
       node->release();  // deletes it: the reference was the pool's
       return pool->size() == pooled;
     },
     "auto-release pool still holds it: one release\\(\\) too many"},
    {"releasing with no reference left",
     [] {
       (new ReleasesWhileDeleted())->release();
       // The object is gone, so there is no state to compare. What counts is that the process gets
       // this far and that one line was logged.
       return true;
     },
     "no reference left: every release\\(\\) needs a retain\\(\\)"},
    {"autoreleasing a created object",
     [] {
       eng::AutoreleasePool* pool = eng::AutoreleasePool::getInstance();
       eng::Node* node = eng::Node::create();
       // Taken after create(), unlike in the release case: the node is in the pool once already,
       // and a second entry would release it twice on draining.
       const size_t pooled = pool->size();
       node->autorelease();
       return pool->size() == pooled;
     },
     "already handed to the pool \\(create\\(\\) autoreleases\\): retain\\(\\) first"},
    {"running no action",
     [] {
       eng::Node* node = eng::Node::create();
       node->runAction(nullptr);
       return node->getNumberOfRunningActions() == 0;
     },
     "runAction\\(nullptr\\): the action's create\\(\\) failed"},
    {"scheduling on no node",
     [] {
       eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
       scheduler->schedule([](float) {}, nullptr, 0.0f, "tick");
       scheduler->update(1.0f / 60.0f);  // would call through the null node
       return !scheduler->isScheduled("tick", nullptr);
     },
     "a timer needs a node"},
    {"attaching one listener to two nodes",
     [] {
       eng::Node *first = eng::Node::create(), *second = eng::Node::create();
       eng::TouchListener* listener = eng::TouchListener::create();
       eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
       dispatcher->addTouchListener(listener, first);
       dispatcher->addTouchListener(listener, second);
       // The count covers the director's shared dispatcher, so this also relies on earlier tests
       // having left no listener attached.
       return listener->getNode() == first && dispatcher->getTouchListenerCount() == 1;
     },
     "already attached: one listener serves one node; remove it first or create another"},
};

void PrintTo(const Misuse& misuse, std::ostream* out) { *out << misuse.name; }

// Test names cannot contain spaces, so "adding nothing" becomes "adding_nothing". Other
// punctuation is not replaced and must stay out of the names in the table.
std::string nameOf(const ::testing::TestParamInfo<Misuse>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name;
}

class AssertTest : public ::testing::TestWithParam<Misuse> {
 protected:
  // The logging test switches the mode, and an aborting test that ran after it would no longer die
  // without this reset. The drain frees the objects the mistakes left in the pool.
  void TearDown() override {
    eng::setAssertMode(eng::AssertMode::Abort);
    eng::AutoreleasePool::getInstance()->drain();
  }
};

TEST_P(AssertTest, AbortsSayingHowToFixIt) {
  eng::setLogQuiet(true);  // the line must reach stderr all the same
  // The mistake runs in a child process, so this one keeps neither its objects nor its damage. The
  // pattern is matched against what the child wrote to stderr.
  EXPECT_DEATH(GetParam().run(), std::string("assert failed: .*") + GetParam().says);
  eng::setLogQuiet(false);
}

TEST_P(AssertTest, ReleaseBuildLogsOneLineAndCarriesOn) {
  eng::setAssertMode(eng::AssertMode::Log);
  LogCapture log;
  EXPECT_TRUE(GetParam().run()) << "the engine did part of the call it refused";
  // Drained while the log is still being captured, so a complaint raised during freeing would add
  // a second line and fail the count below.
  eng::AutoreleasePool::getInstance()->drain();  // what is left must be sound to free
  const auto lines = log.takeLines();
  // Stops here on any other count, because the checks that follow read lines[0].
  ASSERT_EQ(lines.size(), 1u) << log.dump();
  EXPECT_TRUE(std::regex_search(lines[0], std::regex(GetParam().says))) << lines[0];
  // Matches the whole line, where the check above looks for a part of it: the message, something
  // in square brackets, then the file and line number. The file must be a bare name, since \w does
  // not match the slash of a path.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("assert failed: [^\n]+ \\[[^\n]+\\] at \\w+\\.(cpp|h):[0-9]+")))
      << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Misuses, AssertTest, ::testing::ValuesIn(kMisuses), nameOf);

}  // namespace
