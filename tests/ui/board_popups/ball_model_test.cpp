// The ball popups show their balls as turning 3D models: each view its own ball's texture (the material they
// share in the prefab stays as it is), the decoration only for a ball that has one, from 0.3 s into the opening.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/game_config.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_mesh.h"
#include "tests/ui/board_popups/board_popups_fixture.h"

namespace {

using namespace board_popup_tests;
using Quarno::Popups::BoardOffer;

std::string TextureOf(engine::UIMesh* mesh) {
  return mesh && mesh->material && mesh->material->mainTexture ? mesh->material->mainTexture->name : "";
}

float Turn(const Quarno::Popups::BallModel& m) { return m.turn->transform()->localEulerAngles().y; }

TEST_F(BoardPopupsTest, TheBallOfferShowsEachBallAsItsOwnTurningModel) {
  LoadBoard();
  auto* popup = dynamic_cast<BoardOffer*>(Scene()->popups.getNewBallLevel.Get());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->balls.size(), 2u);
  BoardPopupArgs args;
  args.place = Place(0);
  args.ball = Row(2);
  args.offer = Row(5);
  popup->ShowFromBoard(args);
  Seconds(0.2);
  for (const auto& v : popup->balls) EXPECT_FALSE(v.node->gameObject()->activeInHierarchy()) << "not before 0.3 s";
  Seconds(0.3);
  const auto shared = popup->balls[0].model.ball->material.GetPath();
  for (const auto& v : popup->balls) {
    const Quarno::BallItem* b = v.role == BoardOffer::BallView::Role::ORIGINAL ? args.ball : args.offer;
    ASSERT_TRUE(v.model.ball->gameObject()->activeInHierarchy());
    EXPECT_EQ(TextureOf(v.model.ball.Get()), "Balls/" + b->pic);
    const bool decorated = !b->model.empty() && Quarno::GameConfig::GetInstance()->GetMesh(b->model);
    EXPECT_EQ(v.model.decoration->gameObject()->activeSelf(), decorated) << b->name;
    const float before = Turn(v.model);
    Seconds(0.5);
    EXPECT_GT(std::abs(Turn(v.model) - before), 5.0f) << "it turns";
  }
  auto asset = engine::Resources::Load<engine::Material>(shared);
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->mainTexture, nullptr) << "the prefab's material keeps no ball's texture";
}

}  // namespace
