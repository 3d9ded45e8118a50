/*
 * Opens a private GDBus connection to the address given at construction, only at the first
 * question, and sends every question through Call. Call clears the last failure, gets the
 * connection, makes one synchronous call with a reply-type check, and turns a GError into the
 * failure text. HasOwner and OwnerProcess are two such calls to the bus daemon itself, each
 * unpacking a one-element tuple. BusValue holds the reply's one reference; SessionBus closes and
 * releases its connection when destroyed.
 */
#include "backends/linux/SessionBus.h"

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace {

// A desktop that takes longer than this to answer one question is taken not to answer.
constexpr int kCallTimeoutMs = 20000;

// Lets ErrorHandle free a GError from a GIO call on every return path.
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorHandle = std::unique_ptr<GError, ErrorFree>;

// The bus's own words for a failure, without GDBus's remote-error prefix.
std::string Words(GError* error)
{
    if (error == nullptr) {
        return "";
    }
    // Stripping edits error->message in place, so the message read next holds the bus's own words
    // only.
    if (g_dbus_error_is_remote_error(error)) {
        g_dbus_error_strip_remote_error(error);
    }
    return error->message;
}

bool IsSocket(const std::string& path)
{
    // stat follows links, so a link to the socket counts too; any stat failure, a missing path
    // included, counts as no socket.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

BusValue::BusValue(GVariant* value) : value_(value)
{
}

BusValue::~BusValue()
{
    if (value_ != nullptr) {
        g_variant_unref(value_);
    }
}

// The source is left empty, so only one object unrefs the value.
BusValue::BusValue(BusValue&& other) noexcept : value_(std::exchange(other.value_, nullptr))
{
}

BusValue& BusValue::operator=(BusValue&& other) noexcept
{
    // The old value passes to `other`, which releases it when destroyed.
    std::swap(value_, other.value_);
    return *this;
}

SessionBus::SessionBus(std::string address) : address_(std::move(address))
{
}

SessionBus::~SessionBus()
{
    if (connection_ != nullptr) {
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
}

std::string SessionBus::AddressFromEnvironment()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty variable counts as unset and falls through to the runtime-folder socket.
    if (address != nullptr && *address != '\0') {
        return address;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR, uid 1000 gives "/run/user/1000/bus" as the socket to look for.
    const std::string folder = runtime != nullptr && *runtime != '\0'
                                   ? std::string(runtime)
                                   : "/run/user/" + std::to_string(::getuid());
    const std::string socket = folder + "/bus";
    return IsSocket(socket) ? "unix:path=" + socket : "";
}

GDBusConnection* SessionBus::Connection()
{
    // Made once and reused; a failed attempt leaves connection_ null, so the next question tries
    // again.
    if (connection_ != nullptr) {
        return connection_;
    }
    if (address_.empty()) {
        failure_ =
            "セッションの D-Bus が見つかりません（DBUS_SESSION_BUS_ADDRESS "
            "が設定されていません）。";
        return nullptr;
    }
    GError* error = nullptr;
    // These flags make a new connection of this object's own rather than GIO's shared session
    // connection, so closing it in the destructor affects no other user.
    connection_ = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    const ErrorHandle owned(error);
    if (connection_ == nullptr) {
        failure_ = "セッションの D-Bus（" + address_ + "）に接続できませんでした: " + Words(error);
        return nullptr;
    }
    // A bus that goes away must not end this process.
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
    return connection_;
}

BusValue SessionBus::Call(const BusMethod& method, GVariant* parameters, const char* replyType)
{
    // Cleared first so Failure() speaks only of this call.
    failure_.clear();
    GDBusConnection* connection = Connection();
    if (connection == nullptr) {
        // Parameters are consumed even when no call is made: a floating value is sunk and then
        // released, and an owned one is released.
        if (parameters != nullptr) {
            g_variant_unref(g_variant_ref_sink(parameters));
        }
        return {};
    }
    GError* error = nullptr;
    // NO_AUTO_START keeps the bus from starting a service that is not running; the call blocks for
    // up to kCallTimeoutMs, and a reply of any other type than replyType comes back as an error.
    GVariant* reply = g_dbus_connection_call_sync(
        connection, method.destination.c_str(), method.path.c_str(), method.interface.c_str(),
        method.name.c_str(), parameters, G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NO_AUTO_START,
        kCallTimeoutMs, nullptr, &error);
    const ErrorHandle owned(error);
    if (reply == nullptr) {
        failure_ = method.destination + " " + method.name + ": " + Words(error);
        return {};
    }
    return BusValue(reply);
}

std::optional<bool> SessionBus::HasOwner(const std::string& name)
{
    const BusValue reply = Call(
        {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner"},
        g_variant_new("(s)", name.c_str()), "(b)");
    if (!reply) {
        return std::nullopt;
    }
    gboolean owned = FALSE;
    g_variant_get(reply.get(), "(b)", &owned);
    return owned != FALSE;
}

std::optional<unsigned> SessionBus::OwnerProcess(const std::string& name)
{
    // Asking about a name with no owner makes the call fail, so that case and an unreachable bus
    // both give nothing.
    const BusValue reply = Call({"org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", "GetConnectionUnixProcessID"},
                                g_variant_new("(s)", name.c_str()), "(u)");
    if (!reply) {
        return std::nullopt;
    }
    guint32 process = 0;
    g_variant_get(reply.get(), "(u)", &process);
    return process;
}
