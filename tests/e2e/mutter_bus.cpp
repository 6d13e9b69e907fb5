// Calls to mutter's DisplayConfig, RemoteDesktop and ScreenCast interfaces through GIO.
#include "mutter_bus.h"

#include <linux/input-event-codes.h>

#include <cmath>
#include <memory>
#include <thread>

namespace e2e {
namespace {

// Makes blocking D-Bus calls to mutter over one private connection, turning GVariant replies into
// plain structs, strings and flags. Every request goes through Call, which leaves the reason for a
// failed one in error_, where it stays until a later failure overwrites it. StartRemoteDesktop
// stores the session and stream paths that the pointer calls then use, so it must have succeeded
// before them. Signals, unlike replies, arrive through context_, which runs only while
// StartRemoteDesktop iterates it.
constexpr const char* kDisplayConfig = "org.gnome.Mutter.DisplayConfig";
constexpr const char* kRemoteDesktop = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kRemoteDesktopSession = "org.gnome.Mutter.RemoteDesktop.Session";
constexpr const char* kScreenCast = "org.gnome.Mutter.ScreenCast";

// ApplyMonitorsConfig's method that neither stores the layout nor asks the user to keep it.
constexpr guint32 kTemporaryLayout = 1;
// RecordMonitor's cursor mode that leaves the pointer out of the pictures.
constexpr guint32 kHiddenCursor = 0;

// Gives back the one reference a Variant holds. unique_ptr skips the deleter for null, so a failed
// Call can be wrapped directly and tested as a bool.
struct VariantUnref {
  void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

// Optional rather than a bare number, so that "no signal yet" stays distinct from any node id, 0
// included.
struct StreamNode {
  std::optional<uint32_t> Node;
};

// Runs inside g_main_context_iteration, on the thread waiting in StartRemoteDesktop, so writing to
// that function's local needs no lock.
void OnStreamAdded(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                   gpointer data) {
  guint32 node = 0;
  g_variant_get(parameters, "(u)", &node);
  static_cast<StreamNode*>(data)->Node = node;
}

}  // namespace

// Opens a connection of its own instead of GIO's shared one, since the address is that of a
// private bus. The message bus flag makes GIO register with the daemon, without which calls to
// named services would not be routed. On failure connection_ stays null and every later Call
// returns null.
MutterBus::MutterBus(const std::string& address) {
  GError* error = nullptr;
  context_ = g_main_context_new();
  connection_ = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (connection_ == nullptr) {
    error_ = std::string("cannot reach the session bus: ") + error->message;
    g_error_free(error);
  }
}

MutterBus::~MutterBus() {
  if (connection_ != nullptr) {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }
  // Outside the check because the constructor creates the context even when the connection fails.
  g_main_context_unref(context_);
}

// Takes over floating parameters on both paths, so callers pass g_variant_new results and never
// free them. A null replyType accepts a reply of any shape; otherwise a reply of another type
// counts as an error.
GVariant* MutterBus::Call(const char* name, const std::string& path, const char* interface, const char* method,
                          GVariant* parameters, const char* replyType) {
  if (connection_ == nullptr) {
    // Sinking first turns the floating reference into an owned one, which the unref then releases,
    // just as a sent call would have consumed it.
    if (parameters != nullptr) g_variant_unref(g_variant_ref_sink(parameters));
    return nullptr;
  }
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(connection_, name, path.c_str(), interface, method, parameters,
                                                replyType ? G_VARIANT_TYPE(replyType) : nullptr,
                                                G_DBUS_CALL_FLAGS_NONE, Scaled(milliseconds(5000)).count(),
                                                nullptr, &error);
  if (reply == nullptr) {
    error_ = std::string(interface) + "." + method + ": " + error->message;
    g_error_free(error);
  }
  return reply;
}

// Reads the whole display state and keeps only the mode marked current, with its size and scales;
// the scale in use comes from the logical monitor instead.
std::optional<MutterMonitor> MutterBus::Monitor() {
  const Variant state(Call(kDisplayConfig, "/org/gnome/Mutter/DisplayConfig", kDisplayConfig, "GetCurrentState",
                           nullptr, "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})"));
  if (!state) return std::nullopt;
  const Variant monitors(g_variant_get_child_value(state.get(), 1));
  const Variant logical(g_variant_get_child_value(state.get(), 2));
  // The reads of child 0 below rely on this check.
  if (g_variant_n_children(monitors.get()) != 1 || g_variant_n_children(logical.get()) != 1) {
    error_ = "mutter has not one monitor";
    return std::nullopt;
  }
  MutterMonitor monitor;
  const Variant first(g_variant_get_child_value(monitors.get(), 0));
  const char* connector = nullptr;
  // "&s" lends a pointer into the variant's own data, so the text is copied into a string while
  // the variant lives.
  g_variant_get_child(first.get(), 0, "(&ssss)", &connector, nullptr, nullptr, nullptr);
  monitor.Connector = connector;
  const Variant modes(g_variant_get_child_value(first.get(), 1));
  for (gsize index = 0; index < g_variant_n_children(modes.get()); ++index) {
    const Variant mode(g_variant_get_child_value(modes.get(), index));
    const char* id = nullptr;
    gint32 width = 0;
    gint32 height = 0;
    GVariantIter* scales = nullptr;
    GVariant* properties = nullptr;
    // The id is borrowed, but the scales iterator and the properties are new references, released
    // at the end of every pass, whether or not the mode is current.
    g_variant_get(mode.get(), "(&siiddad@a{sv})", &id, &width, &height, nullptr, nullptr, &scales, &properties);
    gboolean current = FALSE;
    // A mode without the key leaves current at FALSE, since a failed lookup writes nothing.
    g_variant_lookup(properties, "is-current", "b", &current);
    if (current) {
      monitor.Mode = id;
      monitor.Width = width;
      monitor.Height = height;
      for (double scale = 0; g_variant_iter_next(scales, "d", &scale);) monitor.SupportedScales.push_back(scale);
    }
    g_variant_iter_free(scales);
    g_variant_unref(properties);
  }
  g_variant_get_child(logical.get(), 0, "(iidub@a(ssss)@a{sv})", nullptr, nullptr, &monitor.Scale, nullptr, nullptr,
                      nullptr, nullptr);
  if (monitor.Mode.empty()) {
    error_ = "mutter's monitor has no current mode";
    return std::nullopt;
  }
  return monitor;
}

// Fetches the state afresh for its serial, by which mutter recognises a request based on an
// outdated layout. Success needs more than an accepted call: the scale is read back, so asking for
// 1.5 and finding 1 gives a difference of 0.5 and fails.
bool MutterBus::ApplyScale(const MutterMonitor& monitor, double scale) {
  const Variant state(Call(kDisplayConfig, "/org/gnome/Mutter/DisplayConfig", kDisplayConfig, "GetCurrentState",
                           nullptr, "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})"));
  if (!state) return false;
  guint32 serial = 0;
  g_variant_get_child(state.get(), 0, "u", &serial);
  GVariantBuilder monitors;
  g_variant_builder_init(&monitors, G_VARIANT_TYPE("a(ssa{sv})"));
  // The null stands for an empty property dictionary.
  g_variant_builder_add(&monitors, "(ssa{sv})", monitor.Connector.c_str(), monitor.Mode.c_str(), nullptr);
  GVariantBuilder layout;
  g_variant_builder_init(&layout, G_VARIANT_TYPE("a(iiduba(ssa{sv}))"));
  // One logical monitor at the origin, untransformed and primary. Adding the inner builder
  // consumes it, and the varargs must match the format exactly, hence 0U for the unsigned field.
  g_variant_builder_add(&layout, "(iiduba(ssa{sv}))", 0, 0, scale, 0U, TRUE, &monitors);
  const Variant applied(Call(kDisplayConfig, "/org/gnome/Mutter/DisplayConfig", kDisplayConfig,
                             "ApplyMonitorsConfig",
                             g_variant_new("(uua(iiduba(ssa{sv}))a{sv})", serial, kTemporaryLayout, &layout, nullptr),
                             nullptr));
  if (!applied) return false;
  const std::optional<MutterMonitor> now = Monitor();
  if (!now) return false;
  if (std::abs(now->Scale - scale) > 1e-6) {
    error_ = "mutter kept its monitor at scale " + std::to_string(now->Scale);
    return false;
  }
  return true;
}

// Works in a fixed order: create the remote desktop session, read its id, create a cast linked by
// that id, record the connector, subscribe, then start. Any failed step returns nothing.
std::optional<uint32_t> MutterBus::StartRemoteDesktop(const std::string& connector, milliseconds timeout) {
  const Variant session(
      Call(kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop", kRemoteDesktop, "CreateSession", nullptr, "(o)"));
  if (!session) return std::nullopt;
  remoteDesktop_ = g_variant_get_string(Variant(g_variant_get_child_value(session.get(), 0)).get(), nullptr);
  const Variant id(Call(kRemoteDesktop, remoteDesktop_, "org.freedesktop.DBus.Properties", "Get",
                        g_variant_new("(ss)", kRemoteDesktopSession, "SessionId"), "(v)"));
  if (!id) return std::nullopt;
  const Variant idValue(g_variant_get_child_value(id.get(), 0));
  // The property arrives as a variant inside a tuple, so it is unwrapped twice.
  const Variant idString(g_variant_get_variant(idValue.get()));
  // A screen cast linked to the remote desktop session starts and ends with it.
  GVariantBuilder link;
  g_variant_builder_init(&link, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&link, "{sv}", "remote-desktop-session-id", idString.get());
  const Variant cast(Call(kScreenCast, "/org/gnome/Mutter/ScreenCast", kScreenCast, "CreateSession",
                          g_variant_new("(a{sv})", &link), "(o)"));
  if (!cast) return std::nullopt;
  const std::string castPath = g_variant_get_string(Variant(g_variant_get_child_value(cast.get(), 0)).get(), nullptr);
  GVariantBuilder recording;
  g_variant_builder_init(&recording, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&recording, "{sv}", "cursor-mode", g_variant_new_uint32(kHiddenCursor));
  const Variant stream(Call(kScreenCast, castPath, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                            g_variant_new("(sa{sv})", connector.c_str(), &recording), "(o)"));
  if (!stream) return std::nullopt;
  stream_ = g_variant_get_string(Variant(g_variant_get_child_value(stream.get(), 0)).get(), nullptr);

  StreamNode added;
  // GIO delivers a signal to the context that was the thread's default at subscription, so the
  // push need only surround that call. Subscribing before Start keeps an early announcement from
  // being missed.
  g_main_context_push_thread_default(context_);
  const guint subscription = g_dbus_connection_signal_subscribe(
      connection_, nullptr, "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded", stream_.c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, OnStreamAdded, &added, nullptr);
  g_main_context_pop_thread_default(context_);
  const Variant started(Call(kRemoteDesktop, remoteDesktop_, kRemoteDesktopSession, "Start", nullptr, nullptr));
  const auto deadline = Clock::now() + timeout;
  // A failed Start skips the wait and keeps Call's error. Iterating without blocking, with 10 ms
  // naps when idle, lets the deadline be checked even if no signal comes.
  while (started && !added.Node && Clock::now() < deadline) {
    if (!g_main_context_iteration(context_, FALSE)) std::this_thread::sleep_for(milliseconds(10));
  }
  g_dbus_connection_signal_unsubscribe(connection_, subscription);
  // Dispatches what is still queued while added is in scope, because the subscription was given
  // its address.
  while (g_main_context_iteration(context_, FALSE)) {
  }
  if (started && !added.Node) error_ = "mutter announced no PipeWire stream for the screen cast";
  return added.Node;
}

// Coordinates are relative to the recorded stream, which is why its path goes along.
bool MutterBus::MovePointer(double x, double y) {
  const Variant moved(Call(kRemoteDesktop, remoteDesktop_, kRemoteDesktopSession, "NotifyPointerMotionAbsolute",
                           g_variant_new("(sdd)", stream_.c_str(), x, y), nullptr));
  return static_cast<bool>(moved);
}

// Sends one half of a click; the caller pairs a press with a release.
bool MutterBus::PressLeftButton(bool pressed) {
  const Variant done(Call(kRemoteDesktop, remoteDesktop_, kRemoteDesktopSession, "NotifyPointerButton",
                          g_variant_new("(ib)", BTN_LEFT, pressed ? TRUE : FALSE), nullptr));
  return static_cast<bool>(done);
}

}  // namespace e2e
