#include "rtl/Event.h"
#include "rtl/Object.h"
#include "rtl/String.h"

#include <gtest/gtest.h>

namespace {
struct TReceiver : TObject {
    int Calls = 0;
    TObject* Last = nullptr;
    void Handle(TObject* sender) { ++Calls; Last = sender; }
    void Other(TObject*) {}
    virtual void Virtual(TObject*) { Calls += 10; }
};
struct TDerivedReceiver : TReceiver {
    void Virtual(TObject*) override { Calls += 100; }
};

TEST(Event, EmptyByDefaultAndCallsBoundMethod)
{
    TNotifyEvent event;
    EXPECT_FALSE(event);
    EXPECT_THROW(event(nullptr), std::bad_function_call);
    TReceiver receiver;
    event = TNotifyEvent(&receiver, &TReceiver::Handle);
    ASSERT_TRUE(event);
    event(&receiver);
    EXPECT_EQ(1, receiver.Calls);
    EXPECT_EQ(&receiver, receiver.Last);
    event = nullptr;
    EXPECT_FALSE(event);
}

TEST(Event, EqualityMeansSameObjectAndMethod)
{
    TReceiver a, b;
    TDerivedReceiver derived;
    EXPECT_EQ(TNotifyEvent(&a, &TReceiver::Handle), TNotifyEvent(&a, &TReceiver::Handle));
    EXPECT_NE(TNotifyEvent(&a, &TReceiver::Handle), TNotifyEvent(&b, &TReceiver::Handle));
    EXPECT_NE(TNotifyEvent(&a, &TReceiver::Handle), TNotifyEvent(&a, &TReceiver::Other));
    EXPECT_NE(TNotifyEvent(&a, &TReceiver::Handle), TNotifyEvent());
    EXPECT_EQ(TNotifyEvent(), TNotifyEvent());
    // A handler saved through a base pointer is still the same handler.
    EXPECT_EQ(TNotifyEvent(&derived, &TReceiver::Handle),
              TNotifyEvent(static_cast<TReceiver*>(&derived), &TReceiver::Handle));
}

TEST(Event, VirtualMethodDispatchesOnTheObject)
{
    TDerivedReceiver derived;
    TNotifyEvent event(static_cast<TReceiver*>(&derived), &TReceiver::Virtual);
    event(nullptr);
    EXPECT_EQ(100, derived.Calls);
}

TEST(Event, LambdaEqualsOnlyItsCopies)
{
    int calls = 0;
    TNotifyEvent first([&](TObject*) { ++calls; });
    TNotifyEvent copy = first;
    TNotifyEvent second([&](TObject*) { ++calls; });
    copy(nullptr);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(first, copy);
    EXPECT_NE(first, second);
    EXPECT_NE(first, TNotifyEvent());
}

TEST(Event, ReferenceArgumentsReachTheHandler)
{
    TEvent<int(int&, const String&)> event([](int& value, const String& text) {
        value = static_cast<int>(text.size());
        return value * 2;
    });
    int value = 0;
    EXPECT_EQ(6, event(value, L"abc"));
    EXPECT_EQ(3, value);
}

}  // namespace
