#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_world.hpp"

namespace {

// A family of component types, a second base beside Component, and many unrelated types, so that
// the type queries meet more pairs of types than their memo keeps.
class Animal : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Animal")
};
class Cat : public Animal {
public:
    ENGINE_TYPE_NAME("Tests.Cat")
};
class Lion final : public Cat {
public:
    ENGINE_TYPE_NAME("Tests.Lion")
};
class Named {
public:
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};
class Parrot final : public Animal, public Named {
public:
    ENGINE_TYPE_NAME("Tests.Parrot")
    std::string Name() const override { return "Polly"; }
};
template <int N>
class Filler final : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Filler")
};

class TypeQueries : public testing_support::TestWorld {
protected:
    template <int... N>
    void AddFillers(engine::GameObject& object, std::integer_sequence<int, N...>) {
        (object.AddComponent<Filler<N>>(), ...);
    }
    template <int... N>
    std::size_t CountFillers(std::integer_sequence<int, N...>) {
        return (world.FindObjectsOfType<Filler<N>>().size() + ...);
    }
};

TEST_F(TypeQueries, EveryQueryFindsExactlyTheComponentsOfItsTypeEachTimeItIsAsked) {
    engine::GameObject& zoo = world.CreateObject("Zoo");
    auto& animal = zoo.AddComponent<Animal>();
    auto& cat = zoo.AddComponent<Cat>();
    auto& lion = zoo.AddComponent<Lion>();
    auto& parrot = zoo.AddComponent<Parrot>();
    AddFillers(zoo, std::make_integer_sequence<int, 40>{});
    // Asked twice: the second time the answers come from what the first one remembered, after
    // the fillers' own queries have written over much of it.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(world.FindObjectsOfType<Animal>(),
                  (std::vector<Animal*>{&animal, &cat, &lion, &parrot}));
        EXPECT_EQ(world.FindObjectsOfType<Cat>(), (std::vector<Cat*>{&cat, &lion}));
        EXPECT_EQ(world.FindObjectOfType<Lion>(), &lion);
        std::vector<Named*> named = world.FindObjectsOfType<Named>();
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0]->Name(), "Polly");
        EXPECT_EQ(world.FindObjectOfType<Parrot>(), &parrot);
        EXPECT_EQ(world.FindObjectsOfType<engine::Transform>().size(), 1u);
        EXPECT_EQ(CountFillers(std::make_integer_sequence<int, 40>{}), 40u);
        int visited = 0;
        world.ForEachObjectOfType<Cat>([&](Cat&) { ++visited; });
        EXPECT_EQ(visited, 2);
    }
}

}  // namespace
