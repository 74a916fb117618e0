// Opacity multiplies down the tree: what a child shows is its own opacity times every
// ancestor's, and a fade on a parent fades what is drawn of its children.
#include "EngineFixture.h"

#include <cmath>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/FadeTo.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

using OpacityTest = EngineTest;

TEST_F(OpacityTest, DisplayedOpacityIsTheProductAlongTheAncestors) {
  struct Case {
    std::vector<int> chain;  // outermost first; the last is the node asked
    int expected;
  };
  const Case cases[] = {
      {{255, 255}, 255}, {{128, 255}, 128}, {{128, 128}, 64}, {{0, 255}, 0},
      {{255, 0}, 0},     {{200, 100, 50}, 15}, {{51, 255, 255, 255}, 51},
  };
  for (const Case& c : cases) {
    eng::Node* parent = scene();
    eng::Node* node = nullptr;
    for (int opacity : c.chain) {
      node = eng::Node::create();
      node->setOpacity(static_cast<unsigned char>(opacity));
      parent->addChild(node);
      parent = node;
    }
    std::string chain;
    for (int o : c.chain) chain += std::to_string(o) + " ";
    EXPECT_EQ(node->getDisplayedOpacity(), c.expected) << "chain " << chain;
    scene()->removeAllChildren();
  }
}

TEST_F(OpacityTest, FadeOnAParentFadesTheChildAsDrawn) {
  // A white square on the black clear colour: its drawn grey is its displayed opacity.
  eng::Node* parent = eng::Node::create();
  eng::DrawNode* square = eng::DrawNode::create();
  square->drawSolidRect({500, 260}, {700, 460}, eng::Color4F(1, 1, 1, 1));
  parent->addChild(square);
  scene()->addChild(parent);
  parent->runAction(eng::FadeTo::create(1.0f, 0));
  struct Sample {
    int frame;
    int grey;
  };
  // Started between frames, the fade takes its first step in the next frame.
  const Sample samples[] = {{1, 251}, {15, 191}, {30, 128}, {45, 64}, {60, 0}};
  int frame = 0;
  for (const Sample& s : samples) {
    frames(s.frame - frame);
    frame = s.frame;
    const eng::Color4B c = pixelAt(600, 360);
    EXPECT_NEAR(c.r, s.grey, 2) << "frame " << s.frame << ": " << describe(c);
    EXPECT_NEAR(c.g, s.grey, 2) << "frame " << s.frame << ": " << describe(c);
    EXPECT_EQ(square->getDisplayedOpacity(), static_cast<int>(parent->getOpacity())) << "frame " << s.frame;
  }
}

}  // namespace
