// Random, mutated and truncated buffers read item by item: the reader must stay
// within its buffer (the sanitizer build checks that), never end the program,
// and either read every item or end in its error state with nothing left.

#include <gtest/gtest.h>

#include <random>

#include "base/ClassInfo.h"
#include "object/Packet.h"
#include "object/RuntimeClassManager.h"
#include "support/FuzzRun.h"
#include "support/object/PacketTestUtil.h"

namespace PacketFuzzTest {

namespace {

ClassInfo g_fuzzClass(ClassInfo::hashName(u"PacketFuzzClass"), u"PacketFuzzClass", &g_fuzzClass, nullptr);

int g_object;
QelBase* fuzzFind(int32_t uid) { return uid == 1 ? reinterpret_cast<QelBase*>(&g_object) : nullptr; }

constexpr int ITEM_KINDS = 17;

// Reads one item of the given kind and checks the packet's invariants.
void readItem(Packet& p, int kind, std::mt19937& rng) {
  const int32_t before = p.remaining();
  switch (kind) {
    case 0: {
      uint8_t b = uint8_t(rng());
      p.doBool(&b, int(rng() % 8));
      break;
    }
    case 1: {
      bool b = true;
      p.doBoolean(&b);
      break;
    }
    case 2: {
      uint8_t b = 0;
      p.doBits(&b, int(rng() % 9));
      break;
    }
    case 3: {
      uint8_t raw[64];
      p.doBytes(raw, int32_t(rng() % sizeof raw));
      break;
    }
    case 4: {
      uint32_t v;
      p.doU32(&v);
      break;
    }
    case 5: {
      uint32_t v;
      p.doUVarInt(&v);
      EXPECT_LE(v, 0x7FFFFFFFu);
      break;
    }
    case 6: {
      int32_t v = p.getVarInt();
      EXPECT_NE(v, INT32_MIN);
      break;
    }
    case 7: {
      float f;
      p.doFloat16(&f);
      break;
    }
    case 8: {
      double d;
      p.doDoubleAsFloat(&d);
      break;
    }
    case 9: {
      NetAddress a;
      p.doAddress(&a);
      break;
    }
    case 10: {
      UString s;
      const int32_t maxLength = int32_t(rng() % 40) - 1;
      p.doUString(&s, maxLength);
      if (maxLength >= 0) {
        EXPECT_LE(s.size(), size_t(maxLength));
      }
      EXPECT_LT(s.size(), size_t(Packet::BUFFERSIZE));
      break;
    }
    case 11: {
      const ClassInfo* c = nullptr;
      p.doClassID(&c);
      EXPECT_EQ(c == nullptr, p.hasError());
      break;
    }
    case 12: {
      QelBase* o = nullptr;
      Packet::findObjectByUID = (rng() & 1) ? &fuzzFind : nullptr;
      p.doPointer2(&o);
      Packet::findObjectByUID = nullptr;
      break;
    }
    case 13: {
      auto piece = p.extract(int32_t(rng() % 24) - 2);
      EXPECT_EQ(piece->isWriting(), false);
      EXPECT_GE(piece->remaining(), 0);
      uint32_t v;
      piece->doUVarInt(&v);
      break;
    }
    case 14: {
      uint32_t count;
      p.doUVarInt(&count);
      p.checkCount(count, 1 + int64_t(rng() % 12), 1000);
      break;
    }
    case 15:
      p.doCRC32(0, -1);
      break;
    default: {
      bool b = false;
      p.doBoolean(&b);
      UString s;
      p.doUString(&s);
      break;
    }
  }
  EXPECT_GE(p.remaining(), 0);
  EXPECT_LE(p.remaining(), before);
  if (p.hasError()) {
    EXPECT_EQ(p.remaining(), 0);
  }
}

TEST(PacketFuzz, RandomBuffersReadItemByItem) {
  RuntimeClassManager::getInstance()->buildClassArray();
  const FuzzRun fuzz(20240611u, 4000);
  std::mt19937 rng(fuzz.seed());
  for (int round = 0; round < fuzz.rounds(); ++round) {
    Bytes bytes(rng() % 200);
    for (uint8_t& b : bytes) b = uint8_t(rng());
    const uint32_t flags = (rng() & 1) ? PACKET_PERSISTENT | PACKET_POINTERS : PACKET_NETWORK;
    auto p = readerOf(bytes, flags);
    for (int items = 0; items < 64 && !p->hasError(); ++items) readItem(*p, int(rng() % ITEM_KINDS), rng);
    // Reads go on harmlessly after the error state was set.
    for (int items = 0; items < 4; ++items) readItem(*p, int(rng() % ITEM_KINDS), rng);
  }
}

// A fixed mixed sequence; the writer and the reader call the same function.
struct Record {
  uint8_t command = 2;
  uint32_t uid = 4711;
  int32_t delta = -300;
  bool alive = true;
  float x = 12.5f, y = -0.75f;
  UString name = u"Pilot \u00e9";
  uint32_t word = 0xDEADBEEFu;
  NetAddress address{0x0A000007u, 23016};
  bool shielded = false;
  int32_t score = 1234567;
};

void serialize(Packet& p, Record& r) {
  p.doBits(&r.command, 2);
  p.doUVarInt(&r.uid);
  p.doVarInt(&r.delta);
  p.doBoolean(&r.alive);
  p.doFloat16(&r.x);
  p.doFloat16(&r.y);
  p.doUString(&r.name, 32);
  p.doU32(&r.word);
  p.doAddress(&r.address);
  p.doBoolean(&r.shielded);
  p.doVarInt(&r.score);  // a byte item last, so that every cut loses part of an item
}

TEST(PacketFuzz, TruncatedAndMutatedPackets) {
  Packet w(PACKET_NETWORK, 256);
  for (int k = 0; k < 3; ++k) {
    Record r;
    r.uid += uint32_t(k);
    serialize(w, r);
  }
  const Bytes whole = bytesOf(w);

  // The whole packet reads back; every cut of it ends in the error state.
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    auto p = readerOf(Bytes(whole.begin(), whole.begin() + long(cut)));
    Record r;
    for (int k = 0; k < 3; ++k) {
      r = Record{};
      r.uid = 0;
      serialize(*p, r);
    }
    if (cut == whole.size()) {
      EXPECT_FALSE(p->hasError());
      EXPECT_EQ(r.uid, 4713u);
      EXPECT_EQ(r.name, u"Pilot \u00e9");
      EXPECT_EQ(r.score, 1234567);
    } else {
      EXPECT_TRUE(p->hasError()) << "cut at " << cut;
      EXPECT_EQ(r.score, 0) << "cut at " << cut;
    }
    EXPECT_EQ(p->remaining(), 0);
  }

  // Random byte changes and cuts of the valid packet.
  const FuzzRun fuzz(7u, 4000);
  std::mt19937 rng(fuzz.seed());
  for (int round = 0; round < fuzz.rounds(); ++round) {
    Bytes bytes = whole;
    for (int k = int(rng() % 4); k >= 0; --k) bytes[rng() % bytes.size()] = uint8_t(rng());
    bytes.resize(rng() % (bytes.size() + 1));
    auto p = readerOf(bytes);
    for (int k = 0; k < 3; ++k) {
      Record r;
      serialize(*p, r);
      EXPECT_LE(r.name.size(), 32u);
    }
    EXPECT_GE(p->remaining(), 0);
  }
}

} // namespace

}  // namespace PacketFuzzTest
