/*
 * Builds a small board world in code and drives it with scripted pointer input. The constructor
 * makes the shared materials, the animator states, the event hub, the camera and the ground; tests
 * then add dancers, platforms and a merge player as they need them. Hub events are recorded in the
 * fixture's own lists and counter. Each pointer helper queues its event and runs a frame, so the
 * event has been played by the time the helper returns.
 */
#include "board_fixture.hpp"

#include <optional>

#include "engine/graphics/camera.hpp"
#include "engine/physics/collider.hpp"
#include "platform/headless/scripted_input.hpp"

namespace gameplay_tests {

namespace {

void AddCamera(engine::World& world) {
    auto& object = world.CreateObject("Main Camera");
    // The pointer mapping set up in the constructor looks this camera up through Camera::main(),
    // which goes by the tag.
    object.SetTag("MainCamera");
    object.transform().SetPosition({0, 10, 0});
    object.transform().SetLocalEulerAngles({90, 0, 0});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 6;
}

void AddGround(engine::World& world, int layer) {
    auto& object = world.CreateObject("Ground");
    object.SetLayer(layer);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize({6, 0.1f, 10});
    // The box is 0.1 thick and centred 0.05 below the object, so its top face lies at y = 0, the
    // height at which the dancers stand.
    collider.SetCenter({0, -0.05f, 0});
}

}  // namespace

Board::Board() {
    litMaterial = std::make_shared<engine::Material>(engine::Shaders::StandardLit, "Dancer");
    tileMaterial = std::make_shared<engine::Material>(engine::Shaders::StandardLit, "Tile");
    tileMaterial->SetColor(kTileColor);
    dances = std::make_shared<engine::AnimatorController>();
    // A dancer plays the state named after its type, so these names must match the DanceType
    // members.
    for (const char* state : {"StepDance", "WaveDance", "YmcaDance"}) {
        dances->states.push_back({state, nullptr, 1});
    }

    observer = &world.CreateObject("Observer").AddComponent<Templates::Observer>();
    delays = &world.CreateObject("Delays").AddComponent<Templates::DelayHandler>();
    // The lists hold plain addresses, so an entry may only be followed while its dancer is still
    // alive.
    observer->OnDancerSelected.Add([this](Dancer& d) { selected.push_back(&d); });
    observer->OnDancerDropped.Add([this](Dancer& d) { dropped.push_back(&d); });
    observer->OnWinLevel.Add([this] { ++wins; });
    AddCamera(world);
    AddGround(world, kGroundLayer);
    // Lets tests aim the pointer at world points. The camera is looked up on each call, so the
    // mapping follows its current position and screen.
    input->SetWorldToScreen([](engine::Vec3 point) -> std::optional<engine::Vec2> {
        engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(point);
        return engine::Vec2{screen.x, screen.y};
    });
}

Dancer& Board::AddDancer(engine::Vec3 at, DanceType type, std::string name) {
    auto& object = world.CreateObject(std::move(name));
    object.transform().SetPosition(at);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    // Two units high and centred at 1, the box reaches from the object's origin at the feet up to
    // 2.
    collider.SetSize({0.5f, 2, 0.5f});
    collider.SetCenter({0, 1, 0});
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // Whatever litMaterial holds at this moment is used, so a test can put in another shader
    // before it adds its dancers.
    renderer.SetSharedMaterial(litMaterial);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.controller = dances;

    auto dancer = std::make_unique<Dancer>();
    dancer->danceType = type;
    // The references are filled in before the component is attached, because the dancer is already
    // playing its dance when AddComponent returns.
    dancer->_animator = animator;
    dancer->_renderers = {engine::Ref<engine::Renderer>(renderer)};
    return static_cast<Dancer&>(object.AddComponent(std::move(dancer)));
}

Platform& Board::AddPlatform(engine::Vec3 at, std::string name) {
    auto& object = world.CreateObject(std::move(name));
    object.SetLayer(kGroundLayer);
    object.transform().SetPosition(at);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize({1.8f, 0.2f, 1.8f});
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(tileMaterial);
    auto& effect = object.AddComponent<engine::ParticleSystem>();

    auto platform = std::make_unique<Platform>();
    platform->_renderer = renderer;
    platform->_mergeEffect = effect;
    return static_cast<Platform&>(object.AddComponent(std::move(platform)));
}

Cell Board::AddCell(engine::Vec3 at, DanceType type, const std::string& name) {
    Platform& platform = AddPlatform(at, name);
    // Nothing links the two here; they only share a place. The platform finds its dancer in the
    // first frame, so StartLevel has to come before any input.
    Dancer& dancer = AddDancer(at, type, name + " dancer");
    return {&platform, &dancer};
}

MergePlayer& Board::AddMergePlayer(const std::vector<Cell>& cells) {
    auto player = std::make_unique<MergePlayer>();
    for (const Cell& cell : cells) {
        player->_platformsList.emplace_back(cell.platform);
    }
    return static_cast<MergePlayer&>(
        world.CreateObject("Merge Player").AddComponent(std::move(player)));
}

void Board::StartLevel() {
    // The order matters: raised first, the event would start the level while the platforms had no
    // dancers yet.
    Frames(1);
    observer->OnStartGame.Raise();
}

void Board::PressAt(engine::Vec3 point) {
    input->Add({-1, engine::ScriptedInput::Kind::Press, {}, {}, point});
    Frames(1);
}

void Board::MoveTo(engine::Vec3 point) {
    input->Add({-1, engine::ScriptedInput::Kind::Move, {}, {}, point});
    Frames(1);
}

void Board::PressScreen(engine::Vec2 point) {
    // Takes screen coordinates directly, which allows points such as the sky corner that lie over
    // no ground.
    input->Press(point);
    Frames(1);
}

void Board::MoveScreen(engine::Vec2 point) {
    input->Move(point);
    Frames(1);
}

void Board::Release() {
    input->Release();
    Frames(1);
}

// Takes four frames, one for each step, so tweens and timers begun by the drag have already moved
// on when it returns.
void Board::Drag(engine::Vec3 from, engine::Vec3 to) {
    PressAt(from);
    MoveTo(kBareGround);
    MoveTo(to);
    Release();
}

engine::Material& Board::MaterialOf(Dancer& dancer) {
    // Gives the renderer's own instance and not the shared material. The first renderer is enough,
    // as AddDancer sets just one.
    return dancer._renderers.front()->material();
}

engine::Material& Board::MaterialOf(Platform& platform) {
    return platform._renderer->material();
}

engine::Vec3 Board::Position(const engine::Component& component) {
    return component.transform().position();
}

::testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected, float tolerance) {
    // The tolerance limits the straight-line distance, not each axis: with 0.001, being 0.0008 off
    // on all three axes is about 0.0014 and fails.
    if (engine::Vec3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace gameplay_tests
