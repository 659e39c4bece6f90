// The VISA calls: a table of sessions (resource managers, instrument sessions, find lists)
// keyed by small integers and guarded by a mutex; each instrument session owns a backend.
#include "platform/visa/visa.h"

#include "platform/visa/resource_expression.h"
#include "platform/visa/resource_list.h"
#include "platform/visa/seqpacket_backend.h"
#include "platform/visa/serial_backend.h"
#include "platform/visa/usbtmc_backend.h"
#include "platform/visa/visa_backend.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One open instrument; its own mutex keeps two threads from interleaving on one device
// while the table's mutex is free for other sessions.
struct Instrument
{
    // UseBackend holds this for the whole device call, so a slow read delays only the calls on the
    // same session.
    std::mutex use;
    std::unique_ptr<VisaBackend> backend;
};

enum class ObjectKind { ResourceManager, Instrument, FindList };

struct VisaObject
{
    ObjectKind kind;
    ViSession owner = VI_NULL;  // the resource manager of an instrument or find list
    // Shared so that viClose can erase the entry during a call: the calling thread keeps its own
    // reference and the backend lives until that call returns.
    std::shared_ptr<Instrument> instrument = nullptr;
    std::vector<std::string> names = {};
    // Index in `names` of what viFindNext hands out next. viFindRsrc starts it at 1 because it has
    // already returned name 0 itself.
    std::size_t nextName = 0;
};

std::mutex tableMutex;
std::map<ViSession, VisaObject> table;
ViSession lastHandle = VI_NULL;

// A fresh handle; handles are not reused soon, so a stale one does not reach a new session.
ViSession AddObject(VisaObject object)
{
    // The caller must hold tableMutex. After 0xFFFFFFFF the counter wraps to 0, which is VI_NULL
    // and is skipped, as is any handle still in the table.
    do
        ++lastHandle;
    while (lastHandle == VI_NULL || table.contains(lastHandle));
    table.emplace(lastHandle, std::move(object));
    return lastHandle;
}

// The caller must hold tableMutex for as long as it uses the pointer, which leads straight into
// the table. A handle of another kind gives null just like an unknown one, so a find list cannot
// pass for an instrument.
VisaObject* FindObject(ViSession handle, ObjectKind kind)
{
    const auto found = table.find(handle);
    return found != table.end() && found->second.kind == kind ? &found->second : nullptr;
}

// Hands out a reference of its own, taken under the lock, so the caller can go on without
// tableMutex.
std::shared_ptr<Instrument> FindInstrument(ViSession session)
{
    const std::lock_guard lock(tableMutex);
    VisaObject* object = FindObject(session, ObjectKind::Instrument);
    return object != nullptr ? object->instrument : nullptr;
}

// Runs `call` on the session's backend, one call at a time per session.
template <typename Call>
ViStatus UseBackend(ViSession session, Call call)
{
    const auto instrument = FindInstrument(session);
    if (instrument == nullptr)
        return VI_ERROR_INV_OBJECT;
    // Declared after `instrument`, so it unlocks first; if the session was closed meanwhile, that
    // last reference then destroys a mutex nobody holds.
    const std::lock_guard use(instrument->use);
    return call(*instrument->backend);
}

// Copies a name into a VI_FIND_BUFLEN buffer, cut to fit.
void PutName(char* destination, const std::string& name)
{
    if (destination == nullptr)
        return;
    // One byte is kept for the NUL: a name of 200 characters is cut to 127.
    const std::size_t size = std::min<std::size_t>(name.size(), VI_FIND_BUFLEN - 1);
    std::memcpy(destination, name.data(), size);
    destination[size] = '\0';
}

// Only the seqpacket kind uses the open time-out. It is capped before the cast, so 0xFFFFFFFF
// becomes INT_MAX and not a negative number.
ViStatus OpenBackend(const VisaResource& resource, ViUInt32 openTimeout, std::unique_ptr<VisaBackend>& backend)
{
    switch (resource.kind) {
    case ResourceKind::Usbtmc:
        return OpenUsbtmcBackend(resource.path, backend);
    case ResourceKind::Serial:
        return OpenSerialBackend(resource.path, backend);
    case ResourceKind::Seqpacket:
        return OpenSeqpacketBackend(resource.path, static_cast<int>(std::min<ViUInt32>(openTimeout, INT_MAX)), backend);
    }
    return VI_ERROR_RSRC_NFOUND;
}

} // namespace

extern "C" {

ViStatus viOpenDefaultRM(ViSession* resourceManager)
{
    if (resourceManager == nullptr)
        return VI_ERROR_SYSTEM_ERROR;
    const std::lock_guard lock(tableMutex);
    *resourceManager = AddObject({ObjectKind::ResourceManager});
    return VI_SUCCESS;
}

ViStatus viFindRsrc(ViSession resourceManager, const char* expression, ViFindList* findList,
                    ViUInt32* count, char* firstName)
{
    // The outputs are reset before the first check, so a bad handle or expression leaves no stale
    // values with the caller.
    if (findList != nullptr)
        *findList = VI_NULL;
    if (count != nullptr)
        *count = 0;
    PutName(firstName, "");
    {
        // The lock ends with this block, so listing the resources below does not hold up calls on
        // other sessions.
        const std::lock_guard lock(tableMutex);
        if (FindObject(resourceManager, ObjectKind::ResourceManager) == nullptr)
            return VI_ERROR_INV_OBJECT;
    }
    // Trying the empty name tests the expression itself: an empty result means it is malformed,
    // while a plain mismatch passes. The loop below dereferences its results on the strength of
    // this check.
    if (expression == nullptr || !MatchResourceExpression(expression, ""))
        return VI_ERROR_INV_EXPR;

    std::vector<std::string> names = {};
    for (const VisaResource& resource : ListResources()) {
        if (*MatchResourceExpression(expression, resource.name))
            names.push_back(resource.name);
    }
    if (names.empty())
        return VI_ERROR_RSRC_NFOUND;

    if (count != nullptr)
        *count = static_cast<ViUInt32>(names.size());
    PutName(firstName, names.front());
    // A caller that passes no `findList` gets the count and first name only; no table entry is
    // made, so there is nothing to close.
    if (findList != nullptr) {
        const std::lock_guard lock(tableMutex);
        // The manager may have been closed by another thread meanwhile.
        if (FindObject(resourceManager, ObjectKind::ResourceManager) == nullptr)
            return VI_ERROR_INV_OBJECT;
        *findList = AddObject({ObjectKind::FindList, resourceManager, nullptr, std::move(names), 1});
    }
    return VI_SUCCESS;
}

ViStatus viFindNext(ViFindList findList, char* name)
{
    PutName(name, "");
    // Also guards `nextName`, so two threads stepping through one list do not get the same entry.
    const std::lock_guard lock(tableMutex);
    VisaObject* list = FindObject(findList, ObjectKind::FindList);
    if (list == nullptr)
        return VI_ERROR_INV_OBJECT;
    // With three names the calls give the second, the third, then this status each time. The
    // used-up list stays in the table until viClose.
    if (list->nextName >= list->names.size())
        return VI_ERROR_RSRC_NFOUND;
    PutName(name, list->names[list->nextName++]);
    return VI_SUCCESS;
}

ViStatus viOpen(ViSession resourceManager, const char* resourceName, ViAccessMode,
                ViUInt32 openTimeout, ViSession* session)
{
    if (session == nullptr)
        return VI_ERROR_SYSTEM_ERROR;
    *session = VI_NULL;
    {
        const std::lock_guard lock(tableMutex);
        // Checked here to fail before a device is touched, and again after opening, because the
        // manager can be closed while OpenBackend runs without the lock.
        if (FindObject(resourceManager, ObjectKind::ResourceManager) == nullptr)
            return VI_ERROR_INV_OBJECT;
    }
    if (resourceName == nullptr)
        return VI_ERROR_RSRC_NFOUND;
    const auto resource = FindResource(resourceName);
    if (!resource)
        return VI_ERROR_RSRC_NFOUND;

    // Owned by this function until the table takes it, so an error return below also destroys a
    // backend that was opened.
    auto instrument = std::make_shared<Instrument>();
    const ViStatus status = OpenBackend(*resource, openTimeout, instrument->backend);
    if (status != VI_SUCCESS)
        return status;
    const std::lock_guard lock(tableMutex);
    if (FindObject(resourceManager, ObjectKind::ResourceManager) == nullptr)
        return VI_ERROR_INV_OBJECT;
    *session = AddObject({ObjectKind::Instrument, resourceManager, std::move(instrument)});
    return VI_SUCCESS;
}

// Does not wait for a call in progress on another thread; whichever side drops the last reference
// to the instrument destroys its backend.
ViStatus viClose(ViObject object)
{
    // Backends close outside the table's lock, once no call of another thread uses them.
    std::vector<std::shared_ptr<Instrument>> closing;
    const std::lock_guard lock(tableMutex);
    const auto found = table.find(object);
    if (found == table.end())
        return VI_ERROR_INV_OBJECT;
    if (found->second.kind == ObjectKind::ResourceManager) {
        // Managers have the owner VI_NULL, which no stored handle equals, so closing one leaves
        // the others and its own entry alone. An owned find list adds just a null pointer to
        // `closing`.
        std::erase_if(table, [&](auto& entry) {
            if (entry.second.owner != object)
                return false;
            closing.push_back(std::move(entry.second.instrument));
            return true;
        });
    }
    closing.push_back(std::move(table.at(object).instrument));
    table.erase(object);
    return VI_SUCCESS;
}

ViStatus viSetAttribute(ViObject object, ViAttr attribute, ViAttrState value)
{
    // A manager or find list exists but has no attributes, which is told apart from a handle that
    // is not in the table.
    if (FindInstrument(object) == nullptr) {
        const std::lock_guard lock(tableMutex);
        return table.contains(object) ? VI_ERROR_NSUP_ATTR : VI_ERROR_INV_OBJECT;
    }
    // Looks the session up again, so a close since the check above ends in VI_ERROR_INV_OBJECT.
    return UseBackend(object, [&](VisaBackend& backend) {
        switch (attribute) {
        case VI_ATTR_TMO_VALUE:
            // Saturates instead of wrapping: 5000000000 becomes 2147483647, where a plain cast to
            // 32 bits would leave 705032704.
            return backend.SetTimeout(static_cast<int>(std::min<ViAttrState>(value, INT_MAX)));
        case VI_ATTR_ASRL_BAUD:
            return backend.SetBaud(static_cast<ViUInt32>(std::min<ViAttrState>(value, UINT32_MAX)));
        default:
            return VI_ERROR_NSUP_ATTR;
        }
    });
}

ViStatus viWrite(ViSession session, const unsigned char* buffer, ViUInt32 count, ViUInt32* written)
{
    ViUInt32 ignored = 0;
    // Gives the backend a valid place to write to even if the caller passed null, and a count of 0
    // on the early errors.
    ViUInt32& sent = written != nullptr ? *written : ignored;
    sent = 0;
    if (buffer == nullptr && count > 0)
        return VI_ERROR_SYSTEM_ERROR;
    return UseBackend(session, [&](VisaBackend& backend) { return backend.Write(buffer, count, &sent); });
}

ViStatus viRead(ViSession session, unsigned char* buffer, ViUInt32 count, ViUInt32* returned)
{
    ViUInt32 ignored = 0;
    ViUInt32& got = returned != nullptr ? *returned : ignored;
    got = 0;
    // A null buffer is accepted only together with a count of 0.
    if (buffer == nullptr && count > 0)
        return VI_ERROR_SYSTEM_ERROR;
    return UseBackend(session, [&](VisaBackend& backend) { return backend.Read(buffer, count, &got); });
}

ViStatus viClear(ViSession session)
{
    return UseBackend(session, [](VisaBackend& backend) { return backend.Clear(); });
}

} // extern "C"
