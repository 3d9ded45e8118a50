#pragma once
// This session's D-Bus, reached through GIO's GDBus: whether a name has an owner, and method
// calls whose replies are typed values. The bus is the session's own (its address from
// DBUS_SESSION_BUS_ADDRESS, else the user bus socket); without one, or when it refuses, every
// question fails and Failure() says why, for the user's message. The object owns its connection,
// made at the first question.
#include <memory>
#include <optional>
#include <string>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

// One reference to a GVariant value, released with the object; empty when a call failed.
class BusValue {
public:
    BusValue() = default;
    explicit BusValue(GVariant* value);
    ~BusValue();
    BusValue(BusValue&& other) noexcept;
    BusValue& operator=(BusValue&& other) noexcept;
    BusValue(const BusValue&) = delete;
    BusValue& operator=(const BusValue&) = delete;

    GVariant* get() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }

private:
    GVariant* value_ = nullptr;
};

// Where a method lives on the bus.
struct BusMethod {
    std::string destination;  // a bus name: "org.gnome.Mutter.DisplayConfig"
    std::string path;         // "/org/gnome/Mutter/DisplayConfig"
    std::string interface;    // "org.gnome.Mutter.DisplayConfig"
    std::string name;         // "GetCurrentState"
};

class SessionBus {
public:
    // `address`: a D-Bus address ("unix:path=/run/user/1000/bus"), or "" when the session has none.
    explicit SessionBus(std::string address);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Whether `name` has an owner on the bus now; nothing when the bus cannot be asked.
    std::optional<bool> HasOwner(const std::string& name);
    // The process id of the connection that owns `name`; nothing when it has no owner.
    std::optional<unsigned> OwnerProcess(const std::string& name);
    // Calls `method` with `parameters` (a floating or owned tuple, consumed; null for none) and
    // checks that the reply has the GVariant type `replyType` ("(s)"). An empty value when the bus
    // or the method fails or the reply has another type.
    BusValue Call(const BusMethod& method, GVariant* parameters, const char* replyType);
    // Why the last question failed.
    const std::string& Failure() const { return failure_; }

    // The address of this session's bus, read from the environment: DBUS_SESSION_BUS_ADDRESS, else
    // the user bus socket in XDG_RUNTIME_DIR (or /run/user/<uid>) where it exists, else "".
    static std::string AddressFromEnvironment();

private:
    // The connection, made at the first question; null, with failure_ set, when it cannot be.
    GDBusConnection* Connection();

    std::string address_;
    GDBusConnection* connection_ = nullptr;
    std::string failure_;
};
