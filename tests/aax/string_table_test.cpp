// Strings as a host built with MSVC meets them: only through the table, by slot.
// Slot 0 is the deleting destructor (member convention), then Length, MaxLength, Get, Set, and
// the two operator= overloads in reverse order of declaration, each with the host's convention.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "AAX_CString.h"

#if defined(_WIN32) && !defined(_WIN64)
 #define TABLE_CALL __stdcall
 #define DESTRUCTOR_CALL __attribute__((thiscall))
#else
 #define TABLE_CALL
 #define DESTRUCTOR_CALL
#endif

namespace
{
using Slot = void (*)();

enum StringSlot
{
    kDeletingDestructor = 0,
    kLength = 1,
    kMaxLength = 2,
    kGet = 3,
    kSet = 4,
    kAssignString = 5,
    kAssignText = 6,
    kSlots = 7
};

Slot Entry(const void* object, int slot)
{
    return (*static_cast<const Slot* const*>(object))[slot];
}

template <typename Result, typename... Args>
Result CallSlot(const void* object, int slot, Args... args)
{
    using Fn = Result(TABLE_CALL*)(const void*, Args...);
    return reinterpret_cast<Fn>(Entry(object, slot))(object, args...);
}

// A host's own string: a table of seven slots in the host's order and a text.
struct HostTableString
{
    const Slot* table;
    std::string text;
    int sets = 0;
    int deletions = 0;
};

void* DESTRUCTOR_CALL HostDelete(HostTableString* self, unsigned int)
{
    ++self->deletions;
    return self;
}
uint32_t TABLE_CALL HostLength(const HostTableString* self) { return uint32_t(self->text.size()); }
uint32_t TABLE_CALL HostMaxLength(const HostTableString*) { return 255; }
const char* TABLE_CALL HostGet(const HostTableString* self) { return self->text.c_str(); }
void TABLE_CALL HostSet(HostTableString* self, const char* text)
{
    ++self->sets;
    self->text = text ? text : "";
}
void* TABLE_CALL HostAssignString(HostTableString* self, const void* other)
{
    HostSet(self, CallSlot<const char*>(other, kGet));
    return self;
}
void* TABLE_CALL HostAssignText(HostTableString* self, const char* text)
{
    HostSet(self, text);
    return self;
}

const Slot kHostTable[kSlots] = {
    reinterpret_cast<Slot>(&HostDelete),       reinterpret_cast<Slot>(&HostLength),
    reinterpret_cast<Slot>(&HostMaxLength),    reinterpret_cast<Slot>(&HostGet),
    reinterpret_cast<Slot>(&HostSet),          reinterpret_cast<Slot>(&HostAssignString),
    reinterpret_cast<Slot>(&HostAssignText),
};

AAX_IString& AsLibraryView(HostTableString& host)
{
    return *reinterpret_cast<AAX_IString*>(&host);
}
} // namespace

TEST(StringTable, HostReachesEachLibraryOperationAtItsSlot)
{
    AAX_CString text("chord");
    const void* object = static_cast<const AAX_IString*>(&text);

    EXPECT_EQ(CallSlot<uint32_t>(object, kLength), 5u);
    EXPECT_EQ(CallSlot<uint32_t>(object, kMaxLength), text.MaxLength());
    EXPECT_STREQ(CallSlot<const char*>(object, kGet), "chord");

    CallSlot<void>(object, kSet, "Am");
    EXPECT_STREQ(text.Get(), "Am");

    EXPECT_EQ(CallSlot<const void*>(object, kAssignText, "F major"), object);
    EXPECT_STREQ(text.Get(), "F major");

    const AAX_CString other("C");
    EXPECT_EQ(CallSlot<const void*>(object, kAssignString, static_cast<const AAX_IString*>(&other)), object);
    EXPECT_STREQ(text.Get(), "C");
}

TEST(StringTable, DestructorSlotFreesALibraryString)
{
    // The sanitizer build reports a leak or a mismatched free if the slot does not delete whole.
    AAX_IString* text = new AAX_CString("Velmora");
    using Fn = void*(DESTRUCTOR_CALL*)(void*, unsigned int);
    reinterpret_cast<Fn>(Entry(text, kDeletingDestructor))(text, 1u);
}

TEST(StringTable, LibraryReadsAndWritesHostStringsAtTheHostsSlots)
{
    HostTableString host{kHostTable, "Velmora", 0, 0};

    const AAX_CString copy(AsLibraryView(host));
    EXPECT_STREQ(copy.Get(), "Velmora");

    AAX_CString("chord").SubString(1, 3, AsLibraryView(host));
    EXPECT_EQ(host.text, "hor");
    EXPECT_EQ(host.sets, 1);

    AAX_CString assigned;
    assigned = AsLibraryView(host);
    EXPECT_STREQ(assigned.Get(), "hor");
    EXPECT_EQ(host.deletions, 0);
}
