/*
 * Runs one endless routine from start that asks the pooler for objects in a fixed cycle and logs
 * each step. The waits of a cycle add up to 2.5 seconds, and the returned references are dropped,
 * so nothing here hands an object back.
 */
#include "pooling/spawner.hpp"

#include "engine/world/world.hpp"
#include "pooling/object_pooler.hpp"

void Spawner::OnStart() {
    StartRoutine(Spawn());
}

engine::Routine Spawner::Spawn() {
    const engine::Quat none = engine::Quat::Identity();
    co_await engine::WaitForSeconds(0.5);
    while (true) {
        ObjectPooler::Instance().SpawnObject("1", RndPosition(), none);
        world().log().Info("Spawned concrete object 1!");
        co_await engine::WaitForSeconds(0.5);
        ObjectPooler::Instance().SpawnObject("2", RndPosition(), none);
        world().log().Info("Spawned concrete object 2!");
        co_await engine::WaitForSeconds(0.5);
        ObjectPooler::Instance().SpawnObject("3", RndPosition(), none);
        world().log().Info("Spawned concrete object 3!");
        co_await engine::WaitForSeconds(1);
        for (int i = 0; i < 3; ++i) {
            ObjectPooler::Instance().SpawnRandomObject("cubes", RndPosition(), none);
        }
        world().log().Info("Spawned three random objects from group cubes!");
        co_await engine::WaitForSeconds(0.5);
    }
}

// Up by the sum of two draws and right by a third, each a whole number from -3 to 2.
engine::Vec3 Spawner::RndPosition() {
    engine::Random& random = world().random();
    // Separate statements fix the order of the draws, which C++ leaves open within one expression.
    // Draws of 2, -3 and 1 place the object 1 down and 1 right.
    const int a = random.Range(-3, 3);
    const int b = random.Range(-3, 3);
    const int c = random.Range(-3, 3);
    return transform().position() + engine::Vec3::Up() * static_cast<float>(a + b) +
           engine::Vec3::Right() * static_cast<float>(c);
}
