/*
 * Builds the host's tables for the interfaces the library's wrappers reach: each accessor makes
 * one function-local static HostInterface from a name, an id text and a list of operations, and
 * returns that same object on every call. Each Op<Position, Args...> puts a thunk at that position
 * which records the arguments as the host receives them and answers what the test set.
 * HostInterface requires the positions to run on from 3 without gaps, so a later version is its
 * predecessor's list joined with its new positions and repeats every earlier slot. The class ids
 * at the end are those the component factory can be asked to create.
 */
#include "HostInterfaces.h"

namespace hostsim
{
namespace
{
using Ops = std::vector<Operation>;

// first is taken by value, so the shared static list of the earlier version stays untouched.
// Because positions must run on without gaps, second has to start one past the last position of
// first: ControllerOps ends at 19, so ControllerV2's additions start at 20.
Ops Join(Ops first, const Ops& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Opaque host value: a 32-bit word; the host reads it as the host's own type.
using Word = int32_t;

// Property values: pointer-sized slots.
using PropertySlot = intptr_t;

// Held in a function-local static so that ControllerV2Ops and ControllerInterface share the one
// list, built on first use; the argument types must match what the library passes, since the thunk
// reads each argument by its declared type.
const Ops& ControllerOps()
{
    static const Ops ops = {
        Op<3, Word>(),
        Op<4, float*>(),
        Op<5, int32_t*>(),
        Op<6, int32_t*>(),
        Op<7, Word>(),
        Op<8, Word, Word>(),
        Op<9, Word>(),
        Op<10, int32_t>(),
        Op<11, Word, Word, Word>(),
        Op<12, int32_t, const void*, uint32_t>(),
        Op<13, Word, Word>(),
        Op<14, Word, Word>(),
        Op<15, Word>(),
        Op<16, Word, Word>(),
        Op<17, Word>(),
        Op<18, Word>(),
        Op<19, Word, Word>(),
    };
    return ops;
}

const Ops& ControllerV2Ops()
{
    // Extends the first list by positions 20 to 23; ControllerV3Interface joins this list again
    // with 24 and 25, so the three versions have 17, 21 and 23 operations after the three unknown
    // slots.
    static const Ops ops = Join(ControllerOps(), {
                                                     Op<20, Word, Word, Word>(),
                                                     Op<21, Word>(),
                                                     Op<22, uint64_t*>(),
                                                     Op<23, Word>(),
                                                 });
    return ops;
}

const Ops& PageTableControllerOps()
{
    // Positions 3 and 4 of the page-table controller, each ending in a pointer after five or four
    // Words; the V2 interface appends 5 and 6 to this list.
    static const Ops ops = {
        Op<3, Word, Word, Word, Word, Word, void*>(),
        Op<4, Word, Word, Word, Word, void*>(),
    };
    return ops;
}

const Ops& TransportOps()
{
    // The pointer arguments are recorded only as addresses; the default answer writes nothing
    // through them, so a test that needs values written sets a handler with Answer.
    static const Ops ops = {
        Op<3, double*>(),
        Op<4, int32_t*, int32_t*>(),
        Op<5, bool*>(),
        Op<6, int64_t*>(),
        Op<7, bool*, int64_t*, int64_t*>(),
        Op<8, int64_t*>(),
        Op<9, int64_t*, int64_t>(),
        Op<10, int32_t*, int32_t*, int64_t*, int64_t>(),
        Op<11, Word>(),
        Op<12, Word>(),
    };
    return ops;
}

const Ops& HostServicesOps()
{
    static const Ops ops = {
        Op<3, Word, Word, Word>(),
        Op<4, int32_t, const char*>(),
    };
    return ops;
}

const Ops& PropertyMapOps()
{
    // The three positions every property-map version shares: 3 with an id and a slot pointer, 4
    // with an id and a value, 5 with an id only; KeepProperties gives them their read, store and
    // remove behaviour.
    static const Ops ops = {
        Op<3, uint32_t, PropertySlot*>(),
        Op<4, uint32_t, PropertySlot>(),
        Op<5, uint32_t>(),
    };
    return ops;
}

// The native view: the answer the test set, read as an address.
template <int Position>
void* HOSTSIM_MEMBERCALL AddressThunk(Face* face)
{
    // The same check Thunk makes: a pointer that is no registered face is counted and the error
    // code comes back as an address, never followed.
    if (!IsHostFace(face))
        return reinterpret_cast<void*>(intptr_t(StrayCall()));
    // Invoke records the call with no arguments and returns a 32-bit answer, widened through
    // intptr_t to pointer size, so a handler answering 0x1234 at position 4 makes the library
    // receive the address 0x1234.
    return reinterpret_cast<void*>(intptr_t(face->owner->Invoke(*face, Position, {})));
}

const Ops& ViewContainerOps()
{
    // Position 4 is the only entry not made by Op, because its result is an address, not a 32-bit
    // code; it is cast to Slot like the others and called through the table at its own type.
    static const Ops ops = {
        Op<3>(),
        {4, reinterpret_cast<Slot>(&AddressThunk<4>)},
        Op<5, uint32_t*>(),
        Op<6, const void*>(),
        Op<7, const char*, uint32_t>(),
        Op<8, const char*, uint32_t>(),
        Op<9, const char*, uint32_t>(),
    };
    return ops;
}

const Ops& PropertyMapV2Ops()
{
    // Appends positions 6 and 7 to the shared three; PropertyMapV3Interface is built from this
    // same list, so it has the same five operations.
    static const Ops ops = Join(PropertyMapOps(), {
                                                      Op<6, Word, Word, Word>(),
                                                      Op<7, Word, Word, Word>(),
                                                  });
    return ops;
}
} // namespace

const HostInterface& ControllerInterface()
{
    // The HostInterface constructor parses the id once, on first call, and throws for a malformed
    // id or for positions that do not run on from 3; the same reference comes back thereafter, so
    // a face's interface can be compared by address, as HostObject's handler keys are.
    static const HostInterface iface("AAX_IACFController", "{9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}", ControllerOps());
    return iface;
}

const HostInterface& ControllerV2Interface()
{
    static const HostInterface iface("AAX_IACFController_V2", "{4C59AA0E-D7C0-4205-8B6C-32468D42D202}",
                                    ControllerV2Ops());
    return iface;
}

const HostInterface& ControllerV3Interface()
{
    // Built inline from ControllerV2Ops plus positions 24 and 25, since no later version extends
    // it.
    static const HostInterface iface("AAX_IACFController_V3", "{DD6F168C-DA86-44F8-B864-D6CD221926E7}",
                                    Join(ControllerV2Ops(), {Op<24, Word>(), Op<25, uint8_t*>()}));
    return iface;
}

const HostInterface& PageTableControllerInterface()
{
    static const HostInterface iface("AAX_IACFPageTableController", "{2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD}",
                                    PageTableControllerOps());
    return iface;
}

const HostInterface& PageTableControllerV2Interface()
{
    // The additions 5 and 6 follow the last shared position 4, and like the first two each ends in
    // a pointer.
    static const HostInterface iface("AAX_IACFPageTableController_V2", "{06C6B83E-9D87-4938-8A38-F8E45B10A24A}",
                                    Join(PageTableControllerOps(), {
                                                                       Op<5, Word, Word, Word, Word, Word, Word, Word, void*>(),
                                                                       Op<6, Word, Word, Word, Word, Word, void*>(),
                                                                   }));
    return iface;
}

const HostInterface& PageTableInterface()
{
    // Op<3>() makes a thunk that takes only the object pointer and records an empty argument list.
    static const HostInterface iface("AAX_IACFPageTable", "{33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64}",
                                    {
                                        Op<3>(),
                                        Op<4, Word>(),
                                        Op<5, Word>(),
                                        Op<6, Word>(),
                                        Op<7, Word>(),
                                        Op<8, Word, Word>(),
                                        Op<9, Word, Word>(),
                                        Op<10, Word, Word, Word>(),
                                        Op<11, Word, Word, Word>(),
                                    });
    return iface;
}

const HostInterface& AutomationDelegateInterface()
{
    // Arguments declared const char* are recorded with a copy of their text through Arg's text
    // constructor, so a test can read a parameter id after the library's buffer is gone.
    static const HostInterface iface("AAX_IACFAutomationDelegate", "{9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}",
                                    {
                                        Op<3, const char*>(),
                                        Op<4, const char*>(),
                                        Op<5, const char*, double>(),
                                        Op<6, const char*, double>(),
                                        Op<7, const char*>(),
                                        Op<8, const char*>(),
                                        Op<9, Word, Word>(),
                                    });
    return iface;
}

const HostInterface& TransportInterface()
{
    static const HostInterface iface("AAX_IACFTransport", "{5CEE4EF4-6337-4359-B63B-FE58DC36543A}", TransportOps());
    return iface;
}

const HostInterface& TransportV2Interface()
{
    // V2 appends positions 13 to 16 to TransportOps' 3 to 12.
    static const HostInterface iface("AAX_IACFTransport_V2", "{203CBD9F-982C-4FE6-A827-07480257AEC3}",
                                    Join(TransportOps(), {
                                                             Op<13, int64_t*>(),
                                                             Op<14, int32_t*, int32_t*>(),
                                                             Op<15, Word, Word>(),
                                                             Op<16, Word>(),
                                                         }));
    return iface;
}

const HostInterface& HostServicesInterface()
{
    static const HostInterface iface("AAX_IACFHostServices", "{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}",
                                    HostServicesOps());
    return iface;
}

const HostInterface& HostServicesV2Interface()
{
    // V2 appends only position 5 to the two shared positions.
    static const HostInterface iface("AAX_IACFHostServices_V2", "{A207EE9E-B442-11E4-A71E-12E3F512A338}",
                                    Join(HostServicesOps(), {Op<5, Word, Word, Word>()}));
    return iface;
}

const HostInterface& FeatureInfoInterface()
{
    // Position 4 takes a void** that is only recorded by default; a test that needs an address
    // written through it sets a handler.
    static const HostInterface iface("AAX_IACFFeatureInfo", "{24545609-A7C4-44D4-ABB8-CF13EA9D0BDF}",
                                    {Op<3, int32_t*>(), Op<4, void**>()});
    return iface;
}

const HostInterface& PropertyMapInterface()
{
    static const HostInterface iface("AAX_IACFPropertyMap", "{96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}",
                                    PropertyMapOps());
    return iface;
}

const HostInterface& PropertyMapV2Interface()
{
    static const HostInterface iface("AAX_IACFPropertyMap_V2", "{7177DF80-7C9C-11E2-B92A-0800200C9A66}",
                                    PropertyMapV2Ops());
    return iface;
}

const HostInterface& PropertyMapV3Interface()
{
    static const HostInterface iface("AAX_IACFPropertyMap_V3", "{6D4AB208-D34B-4368-B4F1-58BC243F45C9}",
                                    PropertyMapV2Ops());
    return iface;
}

const HostInterface& DescriptionHostInterface()
{
    // The single own operation, an id pointer and an out pointer; Guid's 16-byte field layout lets
    // the thunk take the library's id pointer as const Guid*.
    static const HostInterface iface("AAX_IACFDescriptionHost", "{E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5}",
                                    {Op<3, const Guid*, void**>()});
    return iface;
}

const HostInterface& ViewContainerInterface()
{
    static const HostInterface iface("AAX_IACFViewContainer", "{22DA0BBC-D550-4D5E-8CC6-734483B8837F}",
                                    ViewContainerOps());
    return iface;
}

const HostInterface& ViewContainerV2Interface()
{
    // V2 appends positions 10 to 12 to ViewContainerOps' 3 to 9, so position 4 keeps its
    // address-returning entry.
    static const HostInterface iface("AAX_IACFViewContainer_V2", "{9143A0BE-7A79-4D02-AE25-AADBA76A50B2}",
                                    Join(ViewContainerOps(), {
                                                                 Op<10, Word, Word, Word>(),
                                                                 Op<11, Word, Word, Word>(),
                                                                 Op<12, Word, Word, Word>(),
                                                             }));
    return iface;
}

const HostInterface& EffectParametersInterface()
{
    // Positions 3 to 18 of the plug-in's parameter interface, played by the host for the GUI; the
    // double at 13 is recorded as a double, not widened to an integer.
    static const HostInterface iface("AAX_IACFEffectParameters", "{964E333D-334C-533F-C2C7-3834C3C23E3E}",
                                    {
                                        Op<3, void*>(),
                                        Op<4>(),
                                        Op<5, uint32_t, const void*, uint32_t>(),
                                        Op<6, int32_t*>(),
                                        Op<7, void*>(),
                                        Op<8, const char*, uint8_t*>(),
                                        Op<9, const char*, int32_t*>(),
                                        Op<10, const char*, void*>(),
                                        Op<11, const char*, void*, int32_t>(),
                                        Op<12, const char*, double*>(),
                                        Op<13, const char*, double>(),
                                        Op<14, const char*, int32_t*>(),
                                        Op<15, const char*, int32_t*>(),
                                        Op<16, const char*, void**>(),
                                        Op<17, const char*, int32_t*>(),
                                        Op<18, int32_t, void*>(),
                                    });
    return iface;
}

const Guid& PageTableClass()
{
    // CreateComponent compares a requested class id with each class given to DefineClass by Guid
    // equality, so these ids take effect only once a class is defined under them.
    static const Guid id = Guid::Parse("{DBC22879-A24E-4AC6-9721-938B72D8E81B}");
    return id;
}

const Guid& HostServicesClass()
{
    static const Guid id = Guid::Parse("{88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}");
    return id;
}

const Guid& PropertyMapClass()
{
    static const Guid id = Guid::Parse("{A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}");
    return id;
}
} // namespace hostsim
