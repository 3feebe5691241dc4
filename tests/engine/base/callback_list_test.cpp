/*
 * Pins down how CallbackList orders, compares and removes handlers, and what happens when the list
 * changes or a handler throws during a raise. Handlers append to a shared list of strings or bump
 * a counter, and each test compares the outcome after Raise. Equality gets the closest look,
 * because Remove finds its handler by it: member functions, virtual overrides, free functions and
 * lambdas are all tried.
 */
#include "engine/base/callback_list.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Appends its name to a list it does not own. The apostrophe and the number added by the other two
// methods show which function ran.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void Hear() { calls->push_back(name); }
    void HearOther() { calls->push_back(name + "'"); }
    void HearValue(int value) { calls->push_back(name + std::to_string(value)); }
};

TEST(CallbackList, RaisesInAdditionOrderOncePerAddition) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    engine::CallbackList<> list;
    list.Add<&Recorder::Hear>(&a);
    list.Add<&Recorder::Hear>(&b);
    list.Add<&Recorder::Hear>(&a);
    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

// From a, b, a, b the removal takes the third entry and leaves a, b, b. Taking the first match
// instead would leave b, a, b.
TEST(CallbackList, RemoveTakesOutTheMostRecentEqualHandler) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    engine::CallbackList<int> list;
    list.Add<&Recorder::HearValue>(&a);
    list.Add<&Recorder::HearValue>(&b);
    list.Add<&Recorder::HearValue>(&a);
    list.Add<&Recorder::HearValue>(&b);
    EXPECT_TRUE(list.Remove<&Recorder::HearValue>(&a));
    list.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b1"}));
}

TEST(CallbackList, HandlerEqualityIsFunctionAndObject) {
    std::vector<std::string> calls;
    // The twin has the same contents as the first recorder, so only the object's address can tell
    // them apart.
    Recorder a{&calls, "a"}, twin{&calls, "a"};
    engine::CallbackList<> list;
    list.Add<&Recorder::Hear>(&a);
    EXPECT_FALSE(list.Remove<&Recorder::Hear>(&twin)) << "same function, other object";
    EXPECT_FALSE(list.Remove<&Recorder::HearOther>(&a)) << "same object, other function";

    // A copy of a Callback equals its source, but a second lambda with the same body does not.
    // Code that wants to remove a lambda must therefore keep the Callback it added.
    engine::Callback<> lambda = [&] { calls.push_back("lambda"); };
    engine::Callback<> copy = lambda;
    engine::Callback<> lookalike = [&] { calls.push_back("lambda"); };
    list.Add(lambda);
    EXPECT_FALSE(list.Remove(lookalike));
    EXPECT_TRUE(list.Remove(copy));
    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

struct Base {
    virtual ~Base() = default;
    int heard = 0;
    void Hear() { ++heard; }
};
// A second base first, so that the Base part of a Derived sits at another address than the whole.
struct Padding {
    virtual ~Padding() = default;
    int pad = 0;
};
// Because Padding comes first, converting a Derived pointer to Base shifts the address, so
// comparing unconverted pointers would miss the match.
struct Derived : Padding, Base {};

int freeCalls = 0;
void FreeHandler() {
    ++freeCalls;
}

TEST(CallbackList, IdentityOfBindingsAndFunctions) {
    Derived derived;
    Base* asBase = &derived;
    engine::CallbackList<> list;
    // The handler is added with the Derived pointer and removed with the Base pointer; both must
    // come down to the same Base object.
    list.Add<&Base::Hear>(&derived);
    EXPECT_TRUE(list.Remove<&Base::Hear>(asBase))
        << "bound through the base, added through the derived";
    list.Add<&Base::Hear>(asBase);
    EXPECT_TRUE(list.Remove<&Derived::Hear>(&derived))
        << "the base's function named through the derived";

    // The counter is global, so it is reset in case the test runs more than once in a process.
    freeCalls = 0;
    list.Add(&FreeHandler);
    list.Add(FreeHandler);
    list.Raise();
    EXPECT_EQ(freeCalls, 2);
    EXPECT_TRUE(list.Remove(&FreeHandler));
    // A function given as a template argument must equal the same function added earlier as a
    // plain pointer. The two removals use up both additions, so the third finds nothing.
    EXPECT_TRUE(list.Remove(engine::Callback<>::Of<&FreeHandler>()));
    EXPECT_FALSE(list.Remove(&FreeHandler));
    EXPECT_TRUE(list.Empty());
}

struct Speaker {
    virtual ~Speaker() = default;
    virtual void Speak() { ++spoken; }
    virtual void Other() {}
    int spoken = 0;
};
struct Loud : Speaker {
    void Speak() override { spoken += 10; }
};

// A virtual handler is one handler whether it is named through the base or the override.
TEST(CallbackList, AVirtualHandlerNamedThroughItsBaseOrItsOverrideIsOne) {
    Loud loud;
    Loud other;
    engine::CallbackList<> list;
    list.Add<&Speaker::Speak>(&loud);
    EXPECT_FALSE(list.Remove<&Loud::Speak>(&other)) << "the same function on another object";
    EXPECT_FALSE(list.Remove<&Speaker::Other>(&loud)) << "another function on the same object";
    EXPECT_TRUE(list.Remove<&Loud::Speak>(&loud));
    list.Add<&Loud::Speak>(&loud);
    EXPECT_TRUE(list.Remove<&Speaker::Speak>(static_cast<Speaker*>(&loud)));
    EXPECT_TRUE(list.Empty());
    list.Add<&Speaker::Speak>(&loud);
    list.Raise();
    // The value is 10 when the override runs; the base body would have given 1.
    EXPECT_EQ(loud.spoken, 10) << "the override is what runs";
}

// A raise calls only the handlers present when it began. The second raise calls the first handler
// and the 32 added earlier, which makes 33 calls, while the 32 it adds itself wait again.
TEST(CallbackList, HandlerAddedDuringRaiseWaitsForTheNextRaise) {
    std::vector<std::string> calls;
    engine::CallbackList<> list;
    engine::Callback<> late = [&] { calls.push_back("late"); };
    list.Add([&] {
        calls.push_back("first");
        // Adding many forces the list to grow while it is being raised.
        for (int i = 0; i < 32; ++i) {
            list.Add(late);
        }
    });
    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    list.Raise();
    EXPECT_EQ(calls.size(), 1u + 32u);
}

// Removal takes effect within the running raise, unlike addition: the second handler is gone
// before its turn comes.
TEST(CallbackList, HandlerRemovedDuringRaiseIsNotCalledAfterwards) {
    std::vector<std::string> calls;
    engine::CallbackList<> list;
    engine::Callback<> second = [&] { calls.push_back("second"); };
    list.Add([&] {
        calls.push_back("first");
        list.Remove(second);
    });
    list.Add(second);
    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackList, NestedRaisesEachSeeTheirOwnHandlers) {
    std::vector<std::string> calls;
    engine::CallbackList<int> list;
    list.Add([&](int depth) {
        calls.push_back("h" + std::to_string(depth));
        // The check ends the recursion. The inner raise runs both handlers to the end before the
        // outer one reaches its second, hence h0, h1, g1, g0.
        if (depth == 0) {
            list.Raise(1);
        }
    });
    list.Add([&](int depth) { calls.push_back("g" + std::to_string(depth)); });
    list.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"h0", "h1", "g1", "g0"}));
}

TEST(CallbackList, ErrorStopsTheRaiseAndReachesTheRaiser) {
    std::vector<std::string> calls;
    engine::CallbackList<> list;
    list.Add([&] { calls.push_back("before"); });
    list.Add([] { throw std::runtime_error("boom"); });
    list.Add([&] { calls.push_back("after"); });
    EXPECT_THROW(list.Raise(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    // The list is usable again: the failed raise left no dispatch in progress.
    engine::Callback<> extra = [&] { calls.push_back("extra"); };
    list.Add(extra);
    EXPECT_TRUE(list.Remove(extra));
    // The three original handlers remain, including the one that threw, since an error removes
    // nothing.
    EXPECT_EQ(list.Count(), 3u);
}

}  // namespace
