/*
 * Implements the simulated host: HostInterface lays out each table with the three unknown thunks
 * first, HostObject owns one Face per offered interface and takes every thunk's call into
 * QueryInterface, AddRef, Release or Invoke, and Host owns the objects, the recorded calls and the
 * factory's classes. A shared registry of live faces lets each member-convention thunk tell a real
 * object pointer from a stray one. When a Host is destroyed it adds its objects' reference
 * imbalances to a suite-wide ledger, and a global test environment prints and checks the totals
 * once after all tests.
 */
#include "HostSim.h"

#include "LibraryDriver.h"

#include <cstdio>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace hostsim
{
namespace
{
// Returned when an interface is not offered, when a query's id or out pointer is null, and when
// the factory knows no such class.
const int32_t kNoInterface = int32_t(0x80000004u);

// The component-layer thunks take face as their object without the registry check that Thunk
// makes.
int32_t HOSTSIM_ACFCALL QueryThunk(Face* face, const Guid* iid, void** out)
{
    return face->owner->QueryInterface(*face, iid, out);
}

uint32_t HOSTSIM_ACFCALL AddRefThunk(Face* face)
{
    return face->owner->AddRef(*face);
}

uint32_t HOSTSIM_ACFCALL ReleaseThunk(Face* face)
{
    return face->owner->Release(*face);
}

// Forwards creation as operation 3 with its four arguments in order, so CreateComponent finds the
// class id at args[0], the id asked for at args[2] and the out pointer at args[3].
int32_t HOSTSIM_ACFCALL CreateThunk(Face* face, const Guid* classId, void* outer, const Guid* iid, void** out)
{
    return face->owner->Invoke(*face, 3, {Arg(classId), Arg(outer), Arg(iid), Arg(out)});
}

// Every face of every live host object, so that an operation can tell its own object pointer
// from whatever a caller left in the register. Audio and GUI threads may call at once.
struct FaceRegistry
{
    std::mutex lock;
    std::set<const void*> faces;
    // Calls whose object pointer was not in faces; reset only by TakeStrayCalls.
    long strays = 0;
};

FaceRegistry& Faces()
{
    static FaceRegistry registry;
    return registry;
}

// Imbalances of every Host of the test program, reported once at its end.
struct Ledger
{
    long objects = 0;
    long leaked = 0;
    long overReleased = 0;
};

// A function-local static, so the ledger exists before any Host is destroyed, whatever order
// static objects are built in.
Ledger& SuiteLedger()
{
    static Ledger ledger;
    return ledger;
}

class LedgerReport : public ::testing::Environment
{
public:
    // Runs once after all tests; the stray count is taken here, so strays already taken elsewhere
    // are not reported again.
    void TearDown() override
    {
        const Ledger& ledger = SuiteLedger();
        const long strays = TakeStrayCalls();
        std::printf("hostsim: %ld host objects, %ld leaked and %ld over-released host references, "
                    "%ld operations called without their object\n",
                    ledger.objects, ledger.leaked, ledger.overReleased, strays);
        EXPECT_EQ(ledger.leaked, 0) << "host references the library never released";
        EXPECT_EQ(ledger.overReleased, 0) << "host references the library released once too often";
        EXPECT_EQ(strays, 0) << "host operations whose object was not where the member convention puts it";
    }
};

::testing::Environment* const gLedgerReport = ::testing::AddGlobalTestEnvironment(new LedgerReport);
} // namespace

Arg::Arg(const char* text) : mValue(static_cast<const void*>(text))
{
    // A null text leaves mText empty, so Text() on it throws std::bad_optional_access while
    // Pointer() still answers null.
    if (text != nullptr)
        mText = text;
}

void PrintTo(const Arg& arg, std::ostream* os)
{
    if (auto integer = std::get_if<int64_t>(&arg.mValue))
        *os << *integer;
    else if (auto real = std::get_if<double>(&arg.mValue))
        *os << *real << "(double)";
    else
        *os << std::get<const void*>(arg.mValue);
    if (arg.mText)
        *os << " \"" << *arg.mText << "\"";
}

HostInterface::HostInterface(std::string name, const std::string& iidText, std::vector<Operation> operations)
    : mName(std::move(name)), mId(Guid::Parse(iidText))
{
    // Slots 0 to 2 are always query, add-reference and release, so the first operation must be at
    // position 3.
    mTable = {reinterpret_cast<Slot>(&QueryThunk), reinterpret_cast<Slot>(&AddRefThunk),
              reinterpret_cast<Slot>(&ReleaseThunk)};

    for (const Operation& operation : operations)
    {
        // Each position is checked against the current table size, so it must be exactly one more
        // than the last: a list of 3, 4, 6 throws at 6.
        if (operation.position != int(mTable.size()))
            throw std::logic_error(mName + ": operations must follow each other from position 3");
        mTable.push_back(operation.slot);
    }
}

const HostInterface& UnknownInterface()
{
    static const HostInterface iface("IACFUnknown", "{00000000-0000-0000-C000-000000000046}", {});
    return iface;
}

bool IsHostFace(const void* face)
{
    FaceRegistry& registry = Faces();
    const std::lock_guard<std::mutex> guard(registry.lock);
    // Membership is by address only; faces of a destroyed object are no longer found.
    return registry.faces.count(face) != 0;
}

int32_t StrayCall()
{
    FaceRegistry& registry = Faces();
    const std::lock_guard<std::mutex> guard(registry.lock);
    ++registry.strays;
    return int32_t(0x8000FFFFu);
}

long TakeStrayCalls()
{
    FaceRegistry& registry = Faces();
    const std::lock_guard<std::mutex> guard(registry.lock);
    const long strays = registry.strays;
    // Reading and clearing happen under one lock, so a stray counted meanwhile is reported now or
    // next time, never lost or twice.
    registry.strays = 0;
    return strays;
}

// The component layer: the factory's creation is COM-style, like QueryInterface.
const HostInterface& ComponentFactoryInterface()
{
    static const HostInterface iface("IACFComponentFactory", "{382B6A96-7FD0-11D6-BCFE-00306542A024}",
                                    {{3, reinterpret_cast<Slot>(&CreateThunk)}});
    return iface;
}

HostObject::HostObject(Host& host, std::string name, uint32_t baseline)
    : mHost(host), mName(std::move(name)), mReferences(baseline), mBaseline(baseline)
{
    // Every object's first face is the unknown interface; Query and Unknown use mFaces.front(), so
    // this face must stay first.
    AddFace(UnknownInterface());
}

HostObject::~HostObject()
{
    FaceRegistry& registry = Faces();
    const std::lock_guard<std::mutex> guard(registry.lock);
    // Unregisters each face before the unique_ptrs free it, so a later call through an old pointer
    // is not found in the registry.
    for (const auto& face : mFaces)
        registry.faces.erase(face.get());
}

void HostObject::AddFace(const HostInterface& iface)
{
    // Faces live on the heap, so their addresses stay fixed while mFaces grows; the library keeps
    // these addresses as interface pointers.
    mFaces.push_back(std::make_unique<Face>(Face{iface.Table(), this, &iface}));
    FaceRegistry& registry = Faces();
    const std::lock_guard<std::mutex> guard(registry.lock);
    registry.faces.insert(mFaces.back().get());
}

HostObject& HostObject::Offer(const HostInterface& iface)
{
    // Offering an interface twice keeps the one face, so the pointer already handed out stays
    // valid.
    if (FindFace(iface.Id()) == nullptr)
        AddFace(iface);
    return *this;
}

HostObject& HostObject::AnswerQuery(const Guid& iid, int32_t result, bool writesInterface)
{
    mQueryAnswers.push_back({iid, result, writesInterface});
    return *this;
}

HostObject& HostObject::Answer(const HostInterface& iface, int position, Handler handler)
{
    // Keyed by interface address and position; a later Answer for the same pair replaces the
    // earlier handler.
    mHandlers[{&iface, position}] = std::move(handler);
    return *this;
}

HostObject& HostObject::Answer(const HostInterface& iface, int position, int32_t result)
{
    return Answer(iface, position, [result](const Call&) { return result; });
}

HostObject& HostObject::AnswerEachWithPosition(int32_t base)
{
    mPositionAnswerBase = base;
    return *this;
}

HostObject& HostObject::HandOut(const Guid& iid, void* libraryInterface)
{
    mHandedOut.emplace_back(iid, libraryInterface);
    return *this;
}

HostObject& HostObject::OfferFactory()
{
    Offer(ComponentFactoryInterface());
    // Routes position 3 of the factory face to the owning Host, so every object it makes belongs
    // to that Host.
    return Answer(ComponentFactoryInterface(), 3, [this](const Call& call) { return mHost.CreateComponent(call); });
}

int32_t HostObject::Query(const Guid& iid, void** out)
{
    // Goes through the same QueryInterface as the library's calls, so it is recorded and a query
    // that writes an interface adds a reference.
    return QueryInterface(*mFaces.front(), &iid, out);
}

IACFUnknown* HostObject::Unknown()
{
    return reinterpret_cast<IACFUnknown*>(mFaces.front().get());
}

IACFUnknown* HostObject::Interface(const HostInterface& iface)
{
    Face* face = FindFace(iface.Id());
    if (face == nullptr)
        throw std::logic_error(mName + " does not offer " + iface.Name());
    return reinterpret_cast<IACFUnknown*>(face);
}

Face* HostObject::FindFace(const Guid& iid)
{
    for (auto& face : mFaces)
        if (face->iface->Id() == iid)
            return face.get();
    return nullptr;
}

int32_t HostObject::QueryInterface(const Face& face, const Guid* iid, void** out)
{
    mHost.Record({mName, face.iface->Name(), 0, {Arg(iid), Arg(out)}, iid != nullptr ? iid->Text() : "null"});

    if (iid == nullptr || out == nullptr)
        return kNoInterface;

    // Handed-out ids come before offered faces and special answers: the library object answers,
    // its own count takes any reference, and this object's count does not change.
    for (const auto& [handedId, libraryInterface] : mHandedOut)
        if (handedId == *iid)
            return LibraryInterface(libraryInterface).QueryInterface(iid, out);

    Face* answer = FindFace(*iid);
    int32_t result = answer != nullptr ? 0 : kNoInterface;

    // Each special answer for the id replaces the result in turn, so the last one added wins; with
    // writesInterface set and no face for the id, the unknown face is written, so AnswerQuery(id,
    // 0, true) makes a missing interface succeed.
    for (const QueryAnswer& special : mQueryAnswers)
        if (special.iid == *iid)
        {
            result = special.result;
            if (!special.writesInterface)
                answer = nullptr;
            else if (answer == nullptr)
                answer = mFaces.front().get();
        }

    *out = answer;
    // Only a written interface counts a reference, so an answer that writes null leaves the count
    // unchanged whatever result it gives.
    if (answer != nullptr)
        ++mReferences;
    return result;
}

uint32_t HostObject::AddRef(const Face& face)
{
    mHost.Record({mName, face.iface->Name(), 1, {}, {}});
    return ++mReferences;
}

uint32_t HostObject::Release(const Face& face)
{
    mHost.Record({mName, face.iface->Name(), 2, {}, {}});
    // A release at count 0 is counted as an over-release and leaves the count at 0 instead of
    // wrapping the unsigned counter.
    if (mReferences == 0)
    {
        ++mOverReleases;
        return 0;
    }
    return --mReferences;
}

int32_t HostObject::Invoke(const Face& face, int position, std::vector<Arg> args)
{
    Call call{mName, face.iface->Name(), position, std::move(args), {}};
    mHost.Record(call);

    auto handler = mHandlers.find({face.iface, position});
    if (handler != mHandlers.end())
        return handler->second(call);
    // Without a handler the answer is base + position once AnswerEachWithPosition was called, e.g.
    // 1000 + 7 = 1007 at position 7, else 0.
    return mPositionAnswerBase ? *mPositionAnswerBase + position : 0;
}

Host::~Host()
{
    Ledger& ledger = SuiteLedger();
    for (const auto& object : mObjects)
    {
        ++ledger.objects;
        // References above the baseline are leaks and below it over-releases; releases refused at
        // count 0 add to over-releases too.
        if (object->References() > object->Baseline())
            ledger.leaked += long(object->References() - object->Baseline());
        else
            ledger.overReleased += long(object->Baseline() - object->References());
        ledger.overReleased += object->OverReleases();
    }
}

HostObject& Host::NewObject(const std::string& name)
{
    // Baseline 1 for the reference the test holds; Balanced expects the count to return to it.
    mObjects.push_back(std::make_unique<HostObject>(*this, name, 1));
    return *mObjects.back();
}

HostObject& Host::NewLibraryObject(const std::string& name)
{
    // Baseline 0: every reference it gets must come back from the library.
    mObjects.push_back(std::make_unique<HostObject>(*this, name, 0));
    return *mObjects.back();
}

void Host::DefineClass(const Guid& classId, const std::string& name, std::function<void(HostObject&)> build)
{
    mClasses.push_back({classId, name, std::move(build), {}});
}

std::vector<HostObject*> Host::ObjectsOfClass(const std::string& name) const
{
    // The first class with that name answers; a name never defined gives an empty list.
    for (const ObjectClass& objectClass : mClasses)
        if (objectClass.name == name)
            return objectClass.made;
    return {};
}

int32_t Host::CreateComponent(const Call& call)
{
    // args[1], the outer object, is not read.
    const Guid* classId = call.args[0].As<const Guid>();
    const Guid* iid = call.args[2].As<const Guid>();
    void** out = call.args[3].As<void*>();
    if (classId == nullptr || iid == nullptr || out == nullptr)
        return kNoInterface;

    *out = nullptr;
    for (ObjectClass& objectClass : mClasses)
        if (objectClass.id == *classId)
        {
            // Names each object by its class name and a 1-based count, so the second object of a
            // class named X is "X 2".
            HostObject& made = NewLibraryObject(objectClass.name + " " + std::to_string(objectClass.made.size() + 1));
            objectClass.made.push_back(&made);
            // Recorded before build runs and built before the query, so build can offer the
            // interface the query asks for; the query's reference is the only one and belongs to
            // the library.
            objectClass.build(made);
            return made.Query(*iid, out);
        }

    // An id that matches no class answers this with *out already null.
    return kNoInterface;
}

std::vector<Call> Host::OperationCalls() const
{
    std::vector<Call> operations;
    for (const Call& call : mCalls)
        if (call.position > 2)
            operations.push_back(call);
    return operations;
}

::testing::AssertionResult Host::Balanced() const
{
    std::ostringstream problems;
    // Gathers every object's problem into one failure message instead of stopping at the first.
    for (const auto& object : mObjects)
    {
        if (object->References() != object->Baseline())
            problems << object->Name() << " holds " << object->References() << " references, expected "
                     << object->Baseline() << "; ";
        if (object->OverReleases() != 0)
            problems << object->Name() << " was released " << object->OverReleases() << " times at count 0; ";
    }

    if (problems.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problems.str();
}
} // namespace hostsim
