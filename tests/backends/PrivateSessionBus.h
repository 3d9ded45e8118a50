#pragma once
// A session bus of the test's own (dbus-daemon --session) and the desktop services the test
// plays on it: names it owns, and method calls answered as the test says. The calls are answered
// on GDBus's own worker thread, so the code under test may call them synchronously; no
// introspection data stands in the way of an answer of the wrong type.
#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

class PrivateSessionBus {
public:
    // The reply to a method call: a tuple (floating, or a reference the bus takes), or null for an
    // error reply.
    using Answerer = std::function<GVariant*(const std::string& method, GVariant* parameters)>;

    PrivateSessionBus()
    {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // Its complaints about limits it may not raise here are no part of any test.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("dbus-daemon"),       const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"),          const_cast<char*>("--nopidfile"),
                        const_cast<char*>("--print-address=1"), nullptr};
        const bool started =
            posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        char c = 0;
        while (started && read(out[0], &c, 1) == 1 && c != '\n') {
            address_ += c;
        }
        close(out[0]);
        if (address_.empty()) {
            return;
        }
        service_ = g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (service_ != nullptr) {
            g_dbus_connection_set_exit_on_close(service_, FALSE);
            filter_ =
                g_dbus_connection_add_filter(service_, &PrivateSessionBus::Filter, this, nullptr);
        }
    }

    ~PrivateSessionBus()
    {
        if (service_ != nullptr) {
            g_dbus_connection_remove_filter(service_, filter_);
            g_dbus_connection_close_sync(service_, nullptr, nullptr);
            g_object_unref(service_);
        }
        if (daemon_ > 0) {
            kill(daemon_, SIGTERM);
            waitpid(daemon_, nullptr, 0);
        }
    }

    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the daemon could not be started.
    const std::string& address() const { return address_; }
    bool ready() const { return service_ != nullptr; }

    // Takes `name` on the bus for the test's services.
    bool Own(const std::string& name)
    {
        GVariant* reply = g_dbus_connection_call_sync(
            service_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", name.c_str(), 4u /* do not queue */),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        guint32 result = 0;
        if (reply != nullptr) {
            g_variant_get(reply, "(u)", &result);
            g_variant_unref(reply);
        }
        return result == 1;  // the primary owner
    }

    // Gives `name` up without waiting for the bus: usable while a call is being answered.
    void ReleaseSoon(const std::string& name)
    {
        g_dbus_connection_call(service_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus", "ReleaseName",
                               g_variant_new("(s)", name.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE,
                               5000, nullptr, nullptr, nullptr);
    }

    void Answer(Answerer answerer)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        answerer_ = std::move(answerer);
    }

    // Every call that reached the services: the method's name, and a blank and its first
    // parameter where that is a string.
    std::vector<std::string> Calls() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    static std::string FirstString(GVariant* parameters)
    {
        if (parameters == nullptr || g_variant_n_children(parameters) == 0) {
            return "";
        }
        GVariant* first = g_variant_get_child_value(parameters, 0);
        std::string text;
        if (g_variant_is_of_type(first, G_VARIANT_TYPE_STRING)) {
            text = " " + std::string(g_variant_get_string(first, nullptr));
        }
        g_variant_unref(first);
        return text;
    }

    static GDBusMessage* Filter(GDBusConnection* connection, GDBusMessage* message,
                                gboolean incoming, gpointer self)
    {
        if (!incoming ||
            g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
            return message;
        }
        auto* bus = static_cast<PrivateSessionBus*>(self);
        const std::string method = g_dbus_message_get_member(message);
        GVariant* parameters = g_dbus_message_get_body(message);
        GVariant* answer = nullptr;
        {
            const std::lock_guard<std::mutex> lock(bus->mutex_);
            bus->calls_.push_back(method + FirstString(parameters));
            if (bus->answerer_) {
                answer = bus->answerer_(method, parameters);
            }
        }
        GDBusMessage* reply = answer != nullptr ? g_dbus_message_new_method_reply(message)
                                                : g_dbus_message_new_method_error(
                                                      message, "org.freedesktop.DBus.Error.Failed",
                                                      "%s refused", method.c_str());
        if (answer != nullptr) {
            g_dbus_message_set_body(reply, g_variant_take_ref(answer));
            g_variant_unref(answer);
        }
        g_dbus_connection_send_message(connection, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr,
                                       nullptr);
        g_object_unref(reply);
        g_object_unref(message);
        return nullptr;
    }

    pid_t daemon_ = 0;
    std::string address_;
    GDBusConnection* service_ = nullptr;
    guint filter_ = 0;
    mutable std::mutex mutex_;
    Answerer answerer_;
    std::vector<std::string> calls_;
};
