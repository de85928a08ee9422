// The simulated link the session's tests stand on: under every profile the reliable messages
// all come, once, in order and no sooner than the delay; only unreliable ones are lost or come
// out of order; a refusal, a join nobody answers, a close and a cut end the link as a real one.
#include "tests/support/fake_transport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

// Host and joiner both hand this value to the link. The last test joins with VALUE + 1 instead and
// expects TRANSPORT_MISMATCH.
constexpr std::uint32_t VALUE = 0x01ABCDEF;
// The ends are polled only after a step, so an arrival is timed to the step in which it was seen.
constexpr int STEP_MS = 10;

// number and sentMs are read back from the message's own bytes, atMs is the link's clock at the
// poll, so atMs - sentMs is the time under way.
struct Received {
  int number;
  int sentMs;
  int atMs;
};

// Every event one end has polled, messages apart.
struct Side {
  Transport transport;
  std::vector<Received> byChannel[CHANNEL_COUNT];
  std::vector<TransportEvent> events;  // connects and disconnects, in order
};

// Drains one end until poll has nothing more. transportOpen is asked before each poll, so an end
// its test has closed, or a Side that never got a transport, is passed over.
void pollAll(FakeLink& link, Side& side) {
  TransportEvent e;
  while (transportOpen(side.transport) && side.transport.poll(side.transport.context, e)) {
    if (e.kind == TRANSPORT_RECEIVED) {
      int number = 0, sentMs = 0;
      EXPECT_EQ(e.size, static_cast<int>(2 * sizeof(int)));
      // Copied out byte by byte, since the message's data need not be aligned for an int.
      std::memcpy(&number, e.data, sizeof number);
      std::memcpy(&sentMs, e.data + sizeof number, sizeof sentMs);
      side.byChannel[e.channel].push_back({number, sentMs, link.nowMs});
    } else {
      side.events.push_back(e);
    }
  }
}

// Packs the number and the time of sending in the machine's own byte order, which is enough with
// both ends in one process. The result is the transport's own answer, false once the link has
// ended.
bool sendNumbered(FakeLink& link, Side& side, TransportChannel channel, int number) {
  unsigned char data[2 * sizeof(int)];
  std::memcpy(data, &number, sizeof number);
  std::memcpy(data + sizeof number, &link.nowMs, sizeof link.nowMs);
  return side.transport.send(side.transport.context, channel, data, sizeof data);
}

// Moves the clock in whole steps, so an ms that is no multiple of STEP_MS is rounded up: 25 would
// run 30. Both ends are polled after each step, the host first.
void run(FakeLink& link, Side& host, Side& joiner, int ms) {
  for (int t = 0; t < ms; t += STEP_MS) {
    advanceFakeLink(link, STEP_MS);
    pollAll(link, host);
    pollAll(link, joiner);
  }
}

// Leaves one event on each side, the connect at events[0]; the tests look for a disconnect at
// events[1].
void connect(FakeLink& link, Side& host, Side& joiner) {
  host.transport = fakeHost(link, VALUE);
  joiner.transport = fakeJoin(link, VALUE);
  run(link, host, joiner, 5000);  // long enough for a handshake through several losses
  ASSERT_EQ(host.events.size(), 1u);
  ASSERT_EQ(joiner.events.size(), 1u);
  ASSERT_EQ(host.events[0].kind, TRANSPORT_CONNECTED);
  ASSERT_EQ(joiner.events[0].kind, TRANSPORT_CONNECTED);
}

struct Profile {
  const char* name;
  LinkProfile link;
};
// In each link the first number is the delay in milliseconds and the third the loss in percent.
// The clean one loses nothing, which selects the exact checks in the test below.
const Profile PROFILES[] = {
    {"clean", {0, 0, 0, 0}},
    {"100 ms, 10 % loss", {100, 30, 10, 10}},
    {"300 ms, 20 % loss, much reordering", {300, 100, 20, 30}},
};

TEST(FakeTransportTest, ReliableMessagesAllComeInOrderAndOnlyUnreliableOnesAreLostOrReordered) {
  constexpr int MESSAGES = 300;
  for (const Profile& profile : PROFILES) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(profile.name);
      SCOPED_TRACE(seed);
      FakeLink link;
      startFakeLink(link, profile.link, seed);
      Side host, joiner;
      connect(link, host, joiner);
      for (int i = 0; i < MESSAGES; ++i) {
        // Both ends send at once, the same number on both channels, so the two directions and the
        // two channels are tried under the same load.
        for (Side* from : {&host, &joiner}) {
          ASSERT_TRUE(sendNumbered(link, *from, CHANNEL_RELIABLE, i));
          ASSERT_TRUE(sendNumbered(link, *from, CHANNEL_UNRELIABLE, i));
        }
        run(link, host, joiner, STEP_MS);
      }
      // A long quiet time after the last send, so that reliable messages lost on the way can still
      // come before they are counted.
      run(link, host, joiner, 20000);
      for (Side* to : {&host, &joiner}) {
        const std::vector<Received>& reliable = to->byChannel[CHANNEL_RELIABLE];
        ASSERT_EQ(static_cast<int>(reliable.size()), MESSAGES);
        for (int i = 0; i < MESSAGES; ++i) {
          EXPECT_EQ(reliable[i].number, i);
          // Only the lower bound is checked: a loss, or waiting for an earlier message, may hold a
          // reliable one back much longer.
          EXPECT_GE(reliable[i].atMs - reliable[i].sentMs, profile.link.delayMs);
        }
        const std::vector<Received>& unreliable = to->byChannel[CHANNEL_UNRELIABLE];
        std::map<int, int> seen;
        int outOfOrder = 0;
        for (size_t i = 0; i < unreliable.size(); ++i) {
          // The count of a number must be 1 right after it is raised, so a second copy of a
          // message fails here.
          EXPECT_EQ(++seen[unreliable[i].number], 1) << "message " << unreliable[i].number;
          EXPECT_GE(unreliable[i].atMs - unreliable[i].sentMs, profile.link.delayMs);
          // Counts an arrival whose number is below the one just before it: 1, 3, 2, 4 counts
          // once.
          if (i > 0 && unreliable[i].number < unreliable[i - 1].number) ++outOfOrder;
        }
        const int got = static_cast<int>(unreliable.size());
        if (profile.link.lossPercent == 0) {
          EXPECT_EQ(got, MESSAGES);
          EXPECT_EQ(outOfOrder, 0);
        } else {
          // The draws are seeded: the loss and the reordering are near their shares.
          const int expectedLost = MESSAGES * profile.link.lossPercent / 100;
          // With 10 percent loss 30 of 300 are expected to go missing, give or take 20; with 20
          // percent it is 60, give or take 35.
          EXPECT_NEAR(MESSAGES - got, expectedLost, expectedLost / 2 + 5);
          EXPECT_GT(outOfOrder, 0);
        }
        EXPECT_TRUE(to->events.size() == 1u);  // no disconnect
      }
      closeTransport(host.transport, TRANSPORT_CLOSED);
      closeTransport(joiner.transport, TRANSPORT_CLOSED);
    }
  }
}

TEST(FakeTransportTest, ACloseComesAfterTheReliableMessagesSentBeforeIt) {
  FakeLink link;
  startFakeLink(link, {200, 50, 30, 0}, 7);
  Side host, joiner;
  connect(link, host, joiner);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(sendNumbered(link, joiner, CHANNEL_RELIABLE, i));
  // Closed with no step since the sends, so all twenty messages are still on their way, and the
  // loss has yet to strike them.
  closeTransport(joiner.transport, TRANSPORT_CLOSED);
  EXPECT_FALSE(transportOpen(joiner.transport));
  run(link, host, joiner, 10000);
  ASSERT_EQ(host.byChannel[CHANNEL_RELIABLE].size(), 20u);
  ASSERT_EQ(host.events.size(), 2u);
  EXPECT_EQ(host.events[1].kind, TRANSPORT_DISCONNECTED);
  EXPECT_EQ(host.events[1].reason, TRANSPORT_CLOSED);
  // The ended link takes nothing more.
  EXPECT_FALSE(sendNumbered(link, host, CHANNEL_RELIABLE, 99));
}

TEST(FakeTransportTest, ACutLinkIsLostOnBothSidesAfterTheSilence) {
  FakeLink link;
  startFakeLink(link, {100, 0, 0, 0}, 1);
  Side host, joiner;
  connect(link, host, joiner);
  ASSERT_TRUE(sendNumbered(link, host, CHANNEL_RELIABLE, 1));  // on its way when the cut comes
  const int cutMs = link.nowMs;
  cutFakeLink(link);
  // The send is still accepted: an end learns of the cut only by the silence.
  ASSERT_TRUE(sendNumbered(link, joiner, CHANNEL_RELIABLE, 2));
  // Stops one step short of the limit, where each side must still have nothing but its connect.
  run(link, host, joiner, TRANSPORT_SILENCE_MS - STEP_MS);
  EXPECT_EQ(host.events.size(), 1u);
  EXPECT_EQ(joiner.events.size(), 1u);
  run(link, host, joiner, 2 * STEP_MS);
  for (Side* side : {&host, &joiner}) {
    EXPECT_TRUE(side->byChannel[CHANNEL_RELIABLE].empty());
    ASSERT_EQ(side->events.size(), 2u);
    EXPECT_EQ(side->events[1].kind, TRANSPORT_DISCONNECTED);
    EXPECT_EQ(side->events[1].reason, TRANSPORT_LOST);
  }
  EXPECT_LE(link.nowMs - cutMs, TRANSPORT_SILENCE_MS + STEP_MS);
}

TEST(FakeTransportTest, AJoinOfOtherRulesIsRefusedAndAJoinNobodyAnswersGivesUp) {
  FakeLink link;
  startFakeLink(link, {50, 10, 10, 0}, 3);
  Side host, joiner;
  host.transport = fakeHost(link, VALUE);
  joiner.transport = fakeJoin(link, VALUE + 1);
  // The refused joiner first sees a connect and then the mismatch, while the host hears nothing of
  // it.
  run(link, host, joiner, 2000);
  EXPECT_TRUE(host.events.empty());
  ASSERT_EQ(joiner.events.size(), 2u);
  EXPECT_EQ(joiner.events[0].kind, TRANSPORT_CONNECTED);
  EXPECT_EQ(joiner.events[1].kind, TRANSPORT_DISCONNECTED);
  EXPECT_EQ(joiner.events[1].reason, TRANSPORT_MISMATCH);
  closeTransport(joiner.transport, TRANSPORT_CLOSED);
  // With the host closed, the next join on this link finds nobody to answer.
  closeTransport(host.transport, TRANSPORT_CLOSED);

  Side alone, nobody;
  alone.transport = fakeJoin(link, VALUE);
  const int joinedMs = link.nowMs;
  // The side called nobody has no transport and only fills the host's place. One step before the
  // limit the join must still be waiting; the next step must end it.
  run(link, nobody, alone, TRANSPORT_CONNECT_MS - STEP_MS);
  EXPECT_TRUE(alone.events.empty());
  run(link, nobody, alone, STEP_MS);
  ASSERT_EQ(alone.events.size(), 1u);
  EXPECT_EQ(alone.events[0].reason, TRANSPORT_NO_ANSWER);
  EXPECT_EQ(link.nowMs - joinedMs, TRANSPORT_CONNECT_MS);
}

}  // namespace
