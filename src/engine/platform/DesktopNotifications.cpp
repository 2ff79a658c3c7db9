#include "engine/platform/DesktopNotifications.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// The service's urgency levels: 0 low, 1 normal, 2 critical. Nothing a game
// sends is critical (that would stay on screen until dismissed).
uint8_t UrgencyOf(NotificationImportance importance) {
  return importance == NotificationImportance::Default || importance == NotificationImportance::High ? 1 : 0;
}

}  // namespace

struct DesktopNotifications::Bus {
  sd_bus* bus = nullptr;
  ~Bus() { sd_bus_flush_close_unref(bus); }
};

DesktopNotifications::DesktopNotifications() = default;
DesktopNotifications::~DesktopNotifications() = default;

bool DesktopNotifications::Post(const ScheduledNotification& notification, const NotificationChannel& channel,
                                std::string& error) {
  if (!bus_) {
    auto bus = std::make_unique<Bus>();
    // The session bus of $DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus.
    int r = sd_bus_open_user(&bus->bus);
    // Connecting goes on in the background: the name the bus gives comes once it is through.
    const char* name = nullptr;
    if (r >= 0) r = sd_bus_get_unique_name(bus->bus, &name);
    if (r < 0) {
      error = std::string("no session bus to reach the desktop's notification service (") + std::strerror(-r) + ")";
      return false;
    }
    bus_ = std::move(bus);
  }
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error failure = SD_BUS_ERROR_NULL;
  int r = sd_bus_message_new_method_call(bus_->bus, &call, kService, kPath, kService, "Notify");
  // No hints beyond these: a desktop shows the whole body, so the big-text
  // style needs nothing, and it has no lights, badges or vibration.
  if (r >= 0) {
    r = sd_bus_message_append(call, "susssas", kAppName, uint32_t{0}, notification.smallIcon.c_str(),
                              notification.title.c_str(), notification.text.c_str(), 0);
  }
  if (r >= 0) {
    r = sd_bus_message_append(call, "a{sv}", 2, "urgency", "y", UrgencyOf(channel.importance), "image-path", "s",
                              notification.largeIcon.c_str());
  }
  if (r >= 0) r = sd_bus_message_append(call, "i", int32_t{-1});
  if (r < 0) {
    sd_bus_message_unref(call);
    error = std::string("could not make the notification message (") + std::strerror(-r) + ")";
    return false;
  }
  r = sd_bus_call(bus_->bus, call, static_cast<uint64_t>(CallTimeoutSeconds * 1e6), &failure, &reply);
  sd_bus_message_unref(call);
  sd_bus_message_unref(reply);
  if (r < 0) {
    const bool noService = sd_bus_error_has_name(&failure, SD_BUS_ERROR_SERVICE_UNKNOWN) ||
                           sd_bus_error_has_name(&failure, SD_BUS_ERROR_NAME_HAS_NO_OWNER);
    const std::string detail = failure.message ? failure.message : std::strerror(-r);
    error = noService ? "no desktop notification service on the session bus (" + detail + ")"
                      : "the desktop notification service did not take the notification (" + detail + ")";
    sd_bus_error_free(&failure);
    // A broken connection is opened afresh on the next call.
    if (!sd_bus_is_open(bus_->bus)) bus_.reset();
    return false;
  }
  return true;
}
