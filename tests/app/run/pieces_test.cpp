// The run's pieces, ball and steering in the run scene: recycling behind the ball and its coins, pools that
// reuse their copies across resets, the ball's contact rules, and the drag steering's steps and lanes.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/environment.h"
#include "app/saves.h"
#include "data/game_data_dao.h"
#include "app/run/chain_lightning.h"
#include "app/run/pieces.h"
#include "app/run/ui_color_controller.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "framework/tweener_families.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "tests/app/run/run_fixture.h"

namespace run_tests {

namespace {

using namespace Quarno::Application::Entities;

class PiecesTest : public RunTest {
 protected:
  void StartGame() {
    LoadRun();
    App().ChangeState(AppState::GAME);
    // One frame passes in the new state before the test acts, so the pieces and the ball have run
    // in GAME once.
    Step(1);
  }
  // A trigger volume with `tag`, for handing to the ball's contact hooks.
  engine::Collider* Volume(const std::string& tag, engine::GameObject* parent = nullptr) {
    // The contact hooks are called by hand with this collider, so a test can try one contact rule
    // by its tag without rolling the ball into anything.
    engine::GameObject* o = engine::GameObject::Create(tag, parent ? parent->transform() : nullptr);
    o->tag = tag;
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    return box;
  }
  Plate* PlacePlate(float z) {
    // Taken from the pool, not created directly, so that recycling can give the plate back and the
    // pool's counts include it. It gets the ball's height, and only z is chosen by the test.
    auto* plate = dynamic_cast<Plate*>(Pools()->plate->Create());
    plate->transform()->SetLocalPosition({0, Ball()->transform()->position().y, z});
    return plate;
  }
  Coin* CoinOn(Element* piece) {
    auto* coin = dynamic_cast<Coin*>(Pools()->coin->Create());
    // The coin keeps its local values and becomes a child of the piece. That link is how recycling
    // the piece reaches its coins.
    coin->transform()->SetParent(piece->transform(), false);
    return coin;
  }
  int ActiveTweens(Quarno::Node* node, const char* name) {
    int n = 0;
    // Finished or stopped tweens may still be in the node's list, so only active ones with the
    // given name count.
    for (const auto& s : node->GetTweens()) n += (s.IsActive() && s.Id() == name) ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(PiecesTest, APieceRecyclesWithItsCoinsOnceItIsMoreThanItsLengthBehindTheBall) {
  StartGame();
  const float ballZ = 400;
  Plate* near = PlacePlate(ballZ - 100);  // exactly lengthOfDeath behind: stays
  // Half a unit decides: the near plate is at 300, exactly 100 behind a ball at 400, and this one
  // is 100.5 behind. The limit itself still counts as in use.
  Plate* far = PlacePlate(ballZ - 100.5f);
  CoinOn(near);
  Coin* farCoin = CoinOn(far);
  const int coins = Pools()->coin->Count();
  // Recycle gets the ball's z as an argument, so the test does not have to move the real ball.
  near->Recycle(ballZ);
  far->Recycle(ballZ);
  EXPECT_TRUE(near->states.create);
  EXPECT_FALSE(far->states.create);
  EXPECT_FALSE(farCoin->states.create) << "its coin goes back with it";
  EXPECT_EQ(Pools()->coin->Count(), coins - 1);
}

TEST_F(PiecesTest, ACoinBobsItsFaceOnlyWhileInSightAndItsTriggerStaysStillOverTheWholeBob) {
  StartGame();
  const float z = Ball()->transform()->position().z;
  Plate* plate = PlacePlate(z + 40);
  Coin* coin = CoinOn(plate);
  // At 1500 ahead this coin is out of sight from the start, so it shows that distance alone keeps
  // the animation from running.
  Coin* beyond = CoinOn(PlacePlate(z + 1500));
  auto* trigger = coin->gameObject()->GetComponent<engine::BoxCollider>();
  engine::Transform* face = coin->bob.Get();
  // The face must be a separate transform from the coin. If the bob moved the coin itself, its
  // trigger would move along.
  ASSERT_TRUE(trigger && face && face != coin->transform());
  // The trigger's lower and upper ends are noted before any frame runs, to compare with the ends
  // it has while the coin bobs.
  const float low = trigger->center().y - trigger->size().y / 2, high = trigger->center().y + trigger->size().y / 2;
  const engine::Vector3 rest = face->localPosition(), at = coin->transform()->position();
  float top = rest.y;
  // 40 frames are two thirds of a second at 1/60 s, long enough for the face to reach its highest
  // point, which top records.
  for (int i = 0; i < 40; ++i) {
    Step(1);
    top = std::max(top, face->localPosition().y);
    ASSERT_EQ(coin->transform()->position(), at) << "the coin itself, with its trigger, keeps still";
  }
  EXPECT_TRUE(coin->Animating());
  EXPECT_FALSE(beyond->Animating()) << "past the fog's end nothing runs";
  // 0.4 up in the plate's space is 0.2 in the coin's (scaled by 2); the trigger reaches over all of it.
  EXPECT_NEAR(top - rest.y, 0.2f, 0.01f);
  EXPECT_NEAR(trigger->center().y - trigger->size().y / 2, low, 1e-4f);
  // Only the upper end moves: the trigger grows by 0.2 and its centre rises by 0.1, so the lower
  // end stays where it was.
  EXPECT_NEAR(trigger->center().y + trigger->size().y / 2, high + 0.2f, 1e-4f);

  // Passed: behind the camera, still waiting for its recycling, the coin runs nothing.
  plate->transform()->SetLocalPosition({0, plate->transform()->localPosition().y, Ball()->transform()->position().z - 30});
  // The plate is now 30 behind the ball, short of the 100 needed for recycling. The coin is
  // therefore still in use, and it is its place behind the camera that stops the animation.
  Step(1);
  EXPECT_TRUE(coin->states.create);
  EXPECT_FALSE(coin->Animating());
  // The bob and the spin run on two different nodes, so both are searched for a tween still
  // running.
  for (Quarno::Node* node : {static_cast<Quarno::Node*>(coin), coin->spin.Get()})
    for (const auto& s : node->GetTweens()) EXPECT_FALSE(s.IsActive());
}

TEST_F(PiecesTest, APickedUpCoinIsNotReleasedASecondTimeWhenItsPlateRecycles) {
  StartGame();
  Plate* plate = PlacePlate(0);
  Coin* picked = CoinOn(plate);
  Coin* other = CoinOn(plate);
  const int coins = Pools()->coin->Count();
  // The pickup releases the coin to its pool at once but does not detach it from the plate, which
  // sets up the double release this test is about.
  Ball()->OnTriggerEnter(picked->gameObject()->GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(picked->states.create);
  EXPECT_EQ(Pools()->coin->Count(), coins - 1);
  // Still a child of the plate, hidden: the plate's recycling passes it by.
  plate->Recycle(1000);
  // Only the other coin is released here. A second release of the picked one would bring the count
  // to coins - 3, and the pool could then hand out the same copy twice.
  EXPECT_EQ(Pools()->coin->Count(), coins - 2);
  EXPECT_FALSE(other->states.create);
  // The next two coins are the two released copies, not new ones.
  const int capacity = Pools()->coin->parameters.capacity;
  Pools()->coin->Create();
  Pools()->coin->Create();
  // Two coins were released and two are asked for, so an unchanged capacity means that no new copy
  // had to be made.
  EXPECT_EQ(Pools()->coin->parameters.capacity, capacity);
}

TEST_F(PiecesTest, ACoinPickedUpIsADiamondInTheBoardRecordSavedSoon) {
  StartGame();
  // Writes whatever is waiting first, so that a pending save seen below can only come from this
  // coin.
  Quarno::Application::Saves::FlushNow();
  const int diamonds = App().dao->dataModel.diamond;
  Coin* coin = CoinOn(PlacePlate(0));
  Ball()->OnTriggerEnter(coin->gameObject()->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(App().dao->dataModel.diamond, diamonds + 1);
  EXPECT_TRUE(Quarno::Application::Saves::BoardPending());
  Step(40);  // written at the end of a frame soon after
  EXPECT_FALSE(Quarno::Application::Saves::BoardPending());
}

TEST_F(PiecesTest, NothingRecyclesOutsideGame) {
  LoadRun();  // MENU: the idle track stays where it is
  Plate* plate = dynamic_cast<Plate*>(Pools()->plate->Create());
  // 500 behind is far more than the 100 at which a plate is recycled during GAME, so only the
  // state keeps this one in place.
  plate->transform()->SetLocalPosition({0, 0, -500});
  Step(3);
  EXPECT_TRUE(plate->states.create);
}

TEST_F(PiecesTest, ResetsReuseThePiecesInsteadOfPilingNewOnes) {
  LoadRun();
  int capacity = 0;
  for (int round = 0; round < 6; ++round) {
    Pools()->Clear();
    EXPECT_EQ(Pools()->LiveCount(), 0);
    Driver()->Reset();
    Driver()->UpdateComponents();
    // Taken after the second round, when the pools have been emptied and filled again once, so the
    // bound starts from two draws of the random track instead of one.
    if (round == 1) capacity = Pools()->Capacity();
  }
  // Same seed-independent bound: later tracks reuse what the first ones made (a few more at most for a
  // longer draw of one kind).
  EXPECT_LE(Pools()->Capacity(), capacity + capacity / 4);
  EXPECT_GT(Pools()->LiveCount(), 0);
}

TEST_F(PiecesTest, APlateLandingCountsOverThePlateWithinATenthPastItsEdges) {
  struct Case {
    float ballX, plateX, scaleX;
    bool lands;
  } cases[] = {
      {0, 0, 1, true},     {2.9f, 0, 1, true},    {3.1f, 0, 1, true},   {3.11f, 0, 1, false},
      {-3.1f, 0, 1, true}, {-3.2f, 0, 1, false},  {5, 4, 0.5f, true},   {5.7f, 4, 0.5f, false},
      {7, 8, 0.667f, true}, {-20, 0, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Character::OnPlateSurface(c.ballX, c.plateX, c.scaleX), c.lands)
        << "ball " << c.ballX << " plate " << c.plateX << " scale " << c.scaleX;
}

TEST_F(PiecesTest, APlateLandingGroundsTheBallWithThePlateSpeedAndStopsItsChain) {
  StartGame();
  Plate* plate = PlacePlate(Ball()->transform()->position().z);
  // Only x has to match the ball for the surface check, so the plate is put under the ball's x and
  // the other coordinates do not matter.
  plate->transform()->SetLocalPosition({Ball()->transform()->position().x, 0, 0});
  plate->SetSpeed(52);
  plate->SetIndex(77);
  Plate* chained = PlacePlate(12);
  // The shared index 77 is what ties this plate to the one landed on. It lies elsewhere and is
  // never touched, yet its move must stop.
  chained->SetIndex(77);
  Quarno::Tweener_Move::Move(chained, 2, 5, 0, 12);
  chained->Sequence();
  Ball()->OnTriggerEnter(plate->collider2.Get());
  EXPECT_TRUE(Ball()->grounded);
  EXPECT_DOUBLE_EQ(Ball()->speed, 52);
  EXPECT_FLOAT_EQ(Ball()->Velocity().y, 10);
  EXPECT_FALSE(Ball()->GetBoost()) << "a landing ends the boost";
  for (const auto& s : chained->GetTweens()) EXPECT_FALSE(s.IsActive());
  // Far past the edge, the same volume does nothing.
  Ball()->SetGrounded(false);
  Ball()->speed = 31;
  // 10 off the centre is well past the 3.1 that a full-width plate allows.
  plate->transform()->SetLocalPosition({Ball()->transform()->position().x + 10, 0, 0});
  Ball()->OnTriggerEnter(plate->collider2.Get());
  EXPECT_FALSE(Ball()->grounded);
  EXPECT_DOUBLE_EQ(Ball()->speed, 31);
}

TEST_F(PiecesTest, EveryLandingKeepsOneStreakLoop) {
  StartGame();
  // Each landing has to replace the running loop. If it only added one, five landings would leave
  // five loops and a single take-off might not end them all.
  for (int i = 0; i < 5; ++i) Ball()->SetGrounded(true);
  EXPECT_EQ(ActiveTweens(Ball(), "animation"), 1);
  Ball()->SetGrounded(false);
  EXPECT_EQ(ActiveTweens(Ball(), "animation"), 0);
}

TEST_F(PiecesTest, TrampolineJumpAndBoostSetTheSpeedsTheirRulesGive) {
  StartGame();
  auto* ball = Ball();
  struct Case {
    bool boosted;
    float wantY;
  } cases[] = {{false, 25}, {true, 36}};
  for (const Case& c : cases) {
    // The ball is grounded and given a speed again for each case, so the zero speed and the lost
    // ground contact are the trampoline's doing and not left over from the case before.
    ball->SetGrounded(true);
    ball->boosted = c.boosted;
    ball->speed = 50;
    auto* body = ball->components.rigidBody;
    body->SetVelocity({0, 0, 40});
    ball->OnTriggerEnter(Volume("TRAMPOLINE"));
    EXPECT_FLOAT_EQ(body->velocity().y, c.wantY) << (c.boosted ? "boosted" : "plain");
    EXPECT_DOUBLE_EQ(ball->speed, 0);
    EXPECT_DOUBLE_EQ(ball->jumpBoost, 1);
    EXPECT_FALSE(ball->grounded);
  }
  // The z speed at take-off sets the height of the jump, while z itself ends at 10 in both cases.
  // The rule is tied to leaving the volume, so OnTriggerExit is called here.
  for (auto [z, wantY] : {std::pair{30.0f, 150.0f}, {100.0f, 240.0f}}) {
    ball->components.rigidBody->SetVelocity({0, 0, z});  // the ball's x belongs to the steering
    ball->OnTriggerExit(Volume("JUMP"));
    EXPECT_EQ(ball->Velocity(), engine::Vector3(0, wantY, 10)) << "z velocity " << z;
    EXPECT_DOUBLE_EQ(ball->speed, 0);
  }
  // The jumps left the speed at 0, so it is set again to give the boost something to raise: 40
  // becomes 60.
  ball->speed = 40;
  ball->OnTriggerEnter(Volume("BOOST"));
  EXPECT_DOUBLE_EQ(ball->speed, 60);
  EXPECT_TRUE(ball->GetBoost());
}

TEST_F(PiecesTest, TheFinishPlateWinsOnceTwoSecondsAfterTheFirstContact) {
  StartGame();
  auto* finish = dynamic_cast<FinishPlate*>(Pools()->finishPlate->Create());
  engine::Collider* volume = finish->transform()->Find("Trigger")->gameObject()->GetComponent<engine::BoxCollider>();
  // Enter, exit and enter again in the same frame: the second contact must not start another
  // countdown or win a second time.
  Ball()->OnTriggerEnter(volume);
  Ball()->OnTriggerExit(volume);
  Ball()->OnTriggerEnter(volume);
  EXPECT_TRUE(Ball()->finishReached);
  EXPECT_DOUBLE_EQ(Ball()->speed, 5);
  // 110 frames are 1.83 s, still short of the two seconds. The 15 that follow make 125 frames, or
  // 2.08 s, so the win must fall between the two checks.
  Step(110);
  EXPECT_EQ(App().state, AppState::GAME);
  Step(15);
  EXPECT_EQ(App().state, AppState::GAMEWIN);
  EXPECT_EQ(App().p, AppState::GAME);
  EXPECT_FALSE(finish->states.create) << "the plate is taken away";
}

TEST_F(PiecesTest, ADangerBlockEndsTheLifeOnceAsALossShortOfTheDistanceAndAWinPastIt) {
  struct Case {
    bool pastDistance;
    AppState want;
  } cases[] = {{false, AppState::LOSE}, {true, AppState::GAMEWIN}};
  for (const Case& c : cases) {
    StartGame();
    engine::GameObject* block = engine::GameObject::Create("Block");
    block->tag = "DANGER";
    engine::Collision hit;
    hit.collider = block->AddComponent<engine::BoxCollider>();
    // Setting the offset to the whole level distance makes the run count as long enough without
    // rolling it.
    if (c.pastDistance) Progress().values.distanceOffset = Progress().values.levelDistance;
    Ball()->OnCollisionEnter(hit);
    EXPECT_EQ(App().state, c.want);
    // A second block in the same life asks for nothing.
    App().state = AppState::GAME;
    // The state was put back by assignment, not through ChangeState, so the ball still remembers
    // that its life is over. The hit must leave GAME alone although the state would allow an
    // ending.
    Ball()->OnCollisionEnter(hit);
    EXPECT_EQ(App().state, AppState::GAME);
    // Both the engine application and the controller outlive a scene, so both are reset before the
    // next case starts its own game.
    engine::Application::Get().ResetForTests();
    Quarno::Application::Controller::ResetForTests();
  }
}

TEST_F(PiecesTest, ABallSteeredOffTheTrackFallsAndLoses) {
  StartGame();
  // The usual lanes end at -15 and 15 and would pull the ball back from x = 50. Widening them lets
  // it stay beside the track.
  Steering()->SetLanes(-60, 60, -60, 60);
  Ball()->transform()->SetLocalPosition({50, 0, 0});
  // Stops at the first change of state and gives up after 600 frames, which is 10 s, so a ball
  // that never loses fails the check instead of looping on.
  for (int i = 0; i < 600 && App().state == AppState::GAME; ++i) Step(1);
  EXPECT_EQ(App().state, AppState::LOSE);
  // Measured against the height of the generator's cursor, which lies at the far end of the track
  // built so far, not against the height where the ball started.
  EXPECT_LT(Ball()->transform()->localPosition().y, Plates()->position.y - 30);
}

TEST_F(PiecesTest, ADragMovesTheBallInEqualStepsAndTheLanesHoldIt) {
  StartGame();
  Control* control = Steering();
  // With both values at 10, a drag of 100 pixels is a move of 10 units made in 10 steps, so each
  // update moves the ball by exactly 1.
  control->factor = 10;
  control->scale = 10;
  const float w = static_cast<float>(engine::Input::screenWidth());
  auto* ball = Ball();
  const float x0 = ball->transform()->localPosition().x;
  control->OnPointerDown(w / 2);
  control->OnPointerUpdate(w / 2 + 100);  // 10 units to the right
  std::vector<float> xs;
  for (int i = 0; i < 10; ++i) {
    // UpdateGame is called directly, without whole frames, so nothing but the steering moves the
    // ball between two readings.
    control->UpdateGame();
    xs.push_back(ball->transform()->localPosition().x);
  }
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(xs[i], x0 + (i + 1), 1e-4) << "frame " << i;
  EXPECT_FALSE(control->state) << "the move is over";
  // A tunnel centred at x = 8 holds the ball and the camera holder in [3, 13].
  control->SetLanes(3, 13, 3, 13);
  // The finger is now 300 pixels further right, far more than the ball needs to reach 13, so the
  // lane must be what stops it.
  control->OnPointerUpdate(w / 2 + 400);
  for (int i = 0; i < 20; ++i) control->UpdateGame();
  EXPECT_FLOAT_EQ(ball->transform()->localPosition().x, 13);
  EXPECT_LE(Scene()->cameras.parent->transform()->localPosition().x, 13);
  EXPECT_GE(Scene()->cameras.parent->transform()->localPosition().x, 3);
  // A release ends the drag: later moves do nothing.
  control->OnPointerUp();
  control->OnPointerUpdate(w / 2);
  control->UpdateGame();
  EXPECT_FLOAT_EQ(ball->transform()->localPosition().x, 13);
}

TEST_F(PiecesTest, ARunEndingInsideATunnelGivesTheLanesBack) {
  StartGame();
  Control* control = Steering();
  control->SetLanes(3, 13, 3, 13);
  control->OnPointerUp();  // a lifted finger keeps the tunnel's lanes
  EXPECT_FLOAT_EQ(control->elementPositionRangeMin, 3);
  // The lanes belong to the tunnel and leaving it would normally give them back. A run that ends
  // inside never leaves, so the change of state has to restore -15 to 15, or the next run would
  // start in a narrow lane.
  App().ChangeState(AppState::LOSE);
  EXPECT_FLOAT_EQ(control->elementPositionRangeMin, -15);
  EXPECT_FLOAT_EQ(control->cameraPositionRangeMax, 15);
}

TEST_F(PiecesTest, PointerNoticesOutsideGameDoNotSteer) {
  LoadRun();
  Control* control = Steering();
  control->OnPointerDown(100);
  // Comes after a press that was ignored, so a large move must not start a drag by itself either.
  control->OnPointerUpdate(900);
  EXPECT_FALSE(control->pressed);
  EXPECT_FALSE(control->state);
}

TEST_F(PiecesTest, TheThemePicksTheTrackPicturesByNumber) {
  LoadRun();
  auto* theme = Scene()->environment->uiColorController.Get();
  ASSERT_NE(theme, nullptr);
  theme->UpdateUIColor(2);
  // A material without a picture gives an empty name, so a missing picture shows as a failed
  // comparison instead of a null access.
  auto picture = [](engine::AssetRef<engine::Material>& m) { return m->mainTexture ? m->mainTexture->name : ""; };
  EXPECT_EQ(picture(theme->matPlate), "Plates/2004");
  EXPECT_EQ(picture(theme->matFinish), "Plates/2004");
  EXPECT_EQ(picture(theme->matDecoration), "Plates/4003");
  EXPECT_EQ(picture(theme->matShapeTunnel), "Plates/8004");
  EXPECT_EQ(picture(theme->matDiskCircle), "Plates/c2004");
  EXPECT_EQ(picture(theme->matDiskDiamond), "Plates/d2004");
  EXPECT_EQ(picture(theme->matDiskTran), "Plates/t2004");
  for (int t = 0; t < 5; ++t) {
    theme->UpdateUIColor(t);
    EXPECT_NE(theme->matPlate->mainTexture, nullptr) << "theme " << t << " has its picture";
  }
}

TEST_F(PiecesTest, ChainLightningBoltsAndParticleScaling) {
  engine::GameObject* o = engine::GameObject::Create("Bolt");
  o->AddComponent<engine::LineRenderer>();
  auto* bolt = o->AddComponent<Quarno::Application::Misc::UVChainLightning>();
  // Lets the new component run one frame before the bolt is started.
  Step(1);
  bolt->StartLight(nullptr);
  Step(1);
  // Neighbouring segments share a point, so 16 segments need 17 positions.
  EXPECT_EQ(o->GetComponent<engine::LineRenderer>()->positionCount(), 17) << "16 segments with the defaults";
  // With the frame above this makes 40 frames since the start, the last one in which the bolt is
  // still shown.
  Step(39);
  EXPECT_TRUE(o->activeSelf());
  Step(1);
  EXPECT_FALSE(o->activeSelf()) << "41 frames after the start";
  bolt->displacement = 0.5f;
  // The bolt has switched its object off by now, so this also covers starting it again. With a
  // displacement of 0.5 it is a single segment with two positions.
  bolt->StartLight(nullptr);
  Step(1);
  EXPECT_EQ(o->GetComponent<engine::LineRenderer>()->positionCount(), 2);

  engine::GameObject* p = engine::GameObject::Create("Sparks");
  auto* ps = p->AddComponent<engine::ParticleSystem>();
  ps->startSize = 2;
  ps->startSpeed = 10;
  auto* scale = p->AddComponent<Quarno::Application::Misc::ParticleScale>();
  scale->UpdateScale(0.1f);
  scale->ReduceScale(0.1f);
  // Up by a tenth and then down by a tenth does not lead back to the start: 2 x 1.1 x 0.9 = 1.98,
  // and 10 x 1.1 x 0.9 = 9.9 for the speed. Each step works on the current value, not on the first
  // one.
  EXPECT_NEAR(ps->startSize.min, 1.98f, 1e-5);
  EXPECT_NEAR(ps->startSpeed.max, 9.9f, 1e-5);
}

}  // namespace run_tests
