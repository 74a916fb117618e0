#include "competition/CompetitionTable.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "framework/Util.h"

#include <utility>

namespace {

constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr float kHeadingX[] = {210.0f, 320.0f, 610.0f, 750.0f, 885.0f, 1020.0f};

eng::Sprite* addPicture(eng::Node* layer, Img::Row image, const eng::Vec2& position) {
  eng::Sprite* sprite = eng::Sprite::create(Res::getImg(image));
  sprite->setPosition(position);
  layer->addChild(sprite);
  return sprite;
}

}  // namespace

eng::Sprite* CompetitionTable::addPanel(eng::Node* layer, Img::Row logo, unsigned char opacity) {
  eng::Sprite* panel = addPicture(layer, Img::PremierBg, eng::Vec2(600, 360));
  panel->setOpacity(opacity);
  eng::Sprite* top = addPicture(layer, logo, eng::Vec2(600, 0));
  top->setPositionY(panel->getContentSize().height / 2 + 360 - top->getContentSize().height + 5);
  return top;
}

void CompetitionTable::addStandingsHeadings(eng::Node* layer, float y) {
  for (int i = 0; i < 6; ++i) {
    auto* heading = eng::Label::createWithTTF(Res::getString(Text::Pos + i), kBoldFont, 30);
    heading->setPosition(kHeadingX[i], y);
    layer->addChild(heading);
  }
}

eng::TableView* CompetitionTable::addTable(eng::Node* layer, eng::TableViewDataSource* source,
                                           eng::TableViewDelegate* delegate, const eng::Size& size,
                                           const eng::Vec2& at) {
  eng::TableView* table = eng::TableView::create(source, size);
  table->setAnchorPoint(eng::Vec2(0, 0));
  table->setPosition(at);
  table->setDirection(eng::ScrollView::Direction::Vertical);
  table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
  table->setDelegate(delegate);
  layer->addChild(table);
  table->reloadData();
  return table;
}

void CompetitionTable::addBackAndContinue(eng::Node* layer, eng::MenuItemImage::Callback back,
                                          eng::MenuItemImage::Callback next, Img::Row nextPicture,
                                          Img::Row nextSelected) {
  auto* backButton = eng::MenuItemImage::create(Res::getImg(Img::BtBack), Res::getImg(Img::BtBackClick), std::move(back));
  backButton->setPosition(backButton->getContentSize().width, 670);
  auto* nextButton =
      eng::MenuItemImage::create(Res::getImg(nextPicture), Res::getImg(nextSelected), std::move(next));
  nextButton->setPosition(960, 75);
  nextButton->setDefaultFocus(true);
  Util::reScaleSprite(backButton);
  Util::reScaleSprite(nextButton);
  eng::Menu* menu = eng::Menu::create({backButton, nextButton});
  menu->setPosition(0, 0);
  layer->addChild(menu);
}
