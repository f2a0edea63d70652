// The rules every host wrapper rests on: holding, copying and giving back host references, and
// querying a host object with AAXQueryOrThrow.
#include <gtest/gtest.h>

#include "AAX_IACFController.h"
#include "CACFInterfacePtr.h"
#include "WrapperTesting.h"

using namespace hostsim;

namespace
{
long AsLong(uint32_t code)
{
    // Reinterprets the unsigned code as a signed 32-bit value before widening, so it matches the
    // sign-extended long the wrapper throws.
    return static_cast<long>(static_cast<int32_t>(code));
}

AAX_IACFPageTable* PageTableOf(HostObject& object)
{
    return reinterpret_cast<AAX_IACFPageTable*>(object.Interface(PageTableInterface()));
}
} // namespace

// Each fixture object starts with its baseline reference of 1 and offers the page table interface.
class InterfacePtr : public HostTest
{
protected:
    HostObject& first = host.NewObject("first").Offer(PageTableInterface());
    HostObject& second = host.NewObject("second").Offer(PageTableInterface());
};

TEST_F(InterfacePtr, HoldsOneReferenceFromARawPointerUntilItGoes)
{
    {
        // Building from a raw pointer adds one reference (1 to 2), and the copy adds another (to
        // 3); leaving the scope gives both back.
        const CACFInterfacePtr<AAX_IACFPageTable> held(PageTableOf(first));
        EXPECT_EQ(first.References(), 2u);
        const CACFInterfacePtr<AAX_IACFPageTable> copy(held);
        EXPECT_EQ(first.References(), 3u);
    }
    EXPECT_EQ(first.References(), 1u);
}

TEST_F(InterfacePtr, AssignmentGivesBackTheOldReferenceAndTakesTheNew)
{
    CACFInterfacePtr<AAX_IACFPageTable> a(PageTableOf(first));
    const CACFInterfacePtr<AAX_IACFPageTable> b(PageTableOf(second));

    // The assignment releases first's reference and adds one on second: its baseline, b and now a
    // make 3.
    a = b;
    EXPECT_EQ(first.References(), 1u);
    EXPECT_EQ(second.References(), 3u);
    EXPECT_EQ(a.Get(), b.Get());

    CACFInterfacePtr<AAX_IACFPageTable>& self = a;
    // Assigning a pointer to itself must leave the count unchanged.
    a = self;
    EXPECT_EQ(second.References(), 3u);

    // Assigning an empty pointer releases what a held and leaves it false.
    a = CACFInterfacePtr<AAX_IACFPageTable>();
    EXPECT_FALSE(a);
    EXPECT_EQ(second.References(), 2u);
}

TEST_F(InterfacePtr, OutParamGivesBackWhatItHeldFirst)
{
    CACFInterfacePtr<AAX_IACFPageTable> held(PageTableOf(first));
    // OutParam gives back the held reference at once and hands out a null slot, so a query written
    // into it does not lose a reference.
    void** out = held.OutParam();
    EXPECT_EQ(first.References(), 1u);
    EXPECT_EQ(*out, nullptr);

    second.Query(PageTableInterface().Id(), out);
    EXPECT_EQ(static_cast<void*>(held.Get()), static_cast<void*>(second.Interface(PageTableInterface())));
    // The reference the query wrote into the slot is now owned by held, so Reset brings second
    // back to its baseline.
    held.Reset();
    EXPECT_EQ(second.References(), 1u);
}

TEST_F(InterfacePtr, UsingAnEmptyPointerThrows)
{
    const CACFInterfacePtr<AAX_IACFPageTable> empty;
    try
    {
        // Calling through an empty pointer throws a long code instead of following null.
        empty->PageTableCall3();
        FAIL() << "no throw";
    }
    catch (long code)
    {
        EXPECT_EQ(code, AsLong(0x80000005u));
    }
}

TEST_F(InterfacePtr, QueryOrThrowRefusesANullObject)
{
    try
    {
        // A null object is refused with its own code before any query is made.
        AAXQueryOrThrow<AAX_IACFPageTable>(IID_AAX_IACFPageTable, nullptr);
        FAIL() << "no throw";
    }
    catch (long code)
    {
        EXPECT_EQ(code, AsLong(0x80000003u));
    }
}

TEST_F(InterfacePtr, QueryOrThrowThrowsANegativeAnswerAndTakesAPositiveOne)
{
    // A positive answer still counts as success, and the interface is handed back with a
    // reference.
    first.AnswerQuery(PageTableInterface().Id(), 1, true);
    {
        const auto held = AAXQueryOrThrow<AAX_IACFPageTable>(IID_AAX_IACFPageTable, first.Unknown());
        EXPECT_EQ(static_cast<void*>(held.Get()), static_cast<void*>(first.Interface(PageTableInterface())));
        EXPECT_EQ(first.References(), 2u);
    }

    // A negative answer is thrown as it stands.
    second.AnswerQuery(PageTableInterface().Id(), -7, false);
    try
    {
        AAXQueryOrThrow<AAX_IACFPageTable>(IID_AAX_IACFPageTable, second.Unknown());
        FAIL() << "no throw";
    }
    catch (long code)
    {
        EXPECT_EQ(code, -7);
    }

    try
    {
        // Asking for an interface the object does not offer throws the host's answer to that
        // query.
        AAXQueryOrThrow<AAX_IACFController>(IID_AAX_IACFController, second.Unknown());
        FAIL() << "no throw";
    }
    catch (long code)
    {
        EXPECT_EQ(code, AsLong(0x80000004u));
    }
}
