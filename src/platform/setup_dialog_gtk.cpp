// GTK view of the setup dialog: builds the window, forwards every command to
// SetupDialogLogic and runs a modal loop until the logic says the dialog is closed.
#include <gtk/gtk.h>

#include "platform/mirror_ball.h"
#include "platform/setup_dialog.h"
#include "platform/setup_dialog_logic.h"
#include "platform/stop_signals.h"

namespace {

// The layout follows a template in dialog units; one horizontal unit is a quarter and
// one vertical unit an eighth of an 8-point UI font's average character cell.
int DluX(int units) { return units * 3 / 2; }
int DluY(int units) { return units * 13 / 8; }

constexpr const char* kControlIdKey = "vexo-control-id";

struct SetupDialogView {
    SetupDialogLogic* logic = nullptr;
    GtkWidget* window = nullptr;
    GtkWidget* enableVsync = nullptr;
    GtkWidget* windowed = nullptr;
    GtkWidget* noSound = nullptr;
    GtkWidget* forceArbGlsl = nullptr;
    GtkWidget* gamma = nullptr;
};

bool IsTicked(GtkWidget* toggle) {
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(toggle)) != FALSE;
}

void Forward(SetupDialogView* view, int controlId) {
    SetupControls controls;
    controls.forceArbGlsl = IsTicked(view->forceArbGlsl);
    controls.windowed = IsTicked(view->windowed);
    controls.enableVsync = IsTicked(view->enableVsync);
    controls.noSound = IsTicked(view->noSound);
    controls.gammaText = gtk_entry_get_text(GTK_ENTRY(view->gamma));
    view->logic->HandleCommand(controlId, controls);
}

int ControlId(gpointer widget) {
    return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kControlIdKey));
}

void OnClicked(GtkWidget* widget, gpointer view) {
    Forward(static_cast<SetupDialogView*>(view), ControlId(widget));
}

void OnToggled(GtkWidget* widget, gpointer view) {
    // A radio button that loses its tick is not a command; the one that gains it is.
    if (GTK_IS_RADIO_BUTTON(widget) && !IsTicked(widget)) return;
    Forward(static_cast<SetupDialogView*>(view), ControlId(widget));
}

void OnGammaChanged(GtkWidget*, gpointer view) {
    Forward(static_cast<SetupDialogView*>(view), kSetupGamma);
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer view) {
    switch (event->keyval) {
        case GDK_KEY_Escape:
            Forward(static_cast<SetupDialogView*>(view), kSetupCancelCommand);
            return TRUE;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            // Enter is the dialog's OK command, which does nothing: it must never launch.
            Forward(static_cast<SetupDialogView*>(view), kSetupOkCommand);
            return TRUE;
        default:
            return FALSE;
    }
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer view) {
    Forward(static_cast<SetupDialogView*>(view), kSetupCancelCommand);
    return TRUE;  // the window is destroyed once the modal loop ends
}

// A stop signal only leaves a note, and the dialog waits for events; so it looks for
// the note a few times a second and then leaves as cancel does.
constexpr guint kStopCheckMs = 100;

gboolean CheckStopSignal(gpointer view) {
    if (StopSignal() != 0) Forward(static_cast<SetupDialogView*>(view), kSetupCancelCommand);
    return G_SOURCE_CONTINUE;  // removed when the dialog closes
}

GtkWidget* Tagged(GtkWidget* widget, int controlId) {
    g_object_set_data(G_OBJECT(widget), kControlIdKey, GINT_TO_POINTER(controlId));
    return widget;
}

GtkWidget* GroupBox(const char* caption, GtkWidget* content, int widthDlu, int heightDlu) {
    GtkWidget* frame = gtk_frame_new(caption);
    gtk_widget_set_size_request(frame, DluX(widthDlu), DluY(heightDlu));
    gtk_container_set_border_width(GTK_CONTAINER(content), DluX(4));
    gtk_container_add(GTK_CONTAINER(frame), content);
    return frame;
}

// The picture beside the controls: a mirror ball over a night sky with the show's name.
gboolean DrawPicture(GtkWidget* area, cairo_t* cr, gpointer) {
    const double w = gtk_widget_get_allocated_width(area);
    const double h = gtk_widget_get_allocated_height(area);

    DrawNightSky(cr, w, h);
    DrawMirrorBall(cr, w / 2, h * 0.38, w * 0.32, 1.0);

    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, w * 0.28);
    cairo_text_extents_t name;
    cairo_text_extents(cr, "VEXO", &name);
    cairo_move_to(cr, (w - name.width) / 2 - name.x_bearing, h * 0.88);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_show_text(cr, "VEXO");
    return FALSE;
}

GtkWidget* VideoModesGroup(SetupDialogView* view) {
    struct Mode {
        int controlId;
        const char* text;
    };
    constexpr Mode kModes[] = {{kSetupMode640x480, "640x480"},
                               {kSetupMode800x600, "800x600"},
                               {kSetupMode1024x768, "1024x768"},
                               {kSetupMode1280x1024, "1280x1024"}};
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, DluY(2));
    GtkWidget* previous = nullptr;
    for (const Mode& mode : kModes) {
        GtkWidget* radio = Tagged(gtk_radio_button_new_with_label_from_widget(
                                      previous ? GTK_RADIO_BUTTON(previous) : nullptr, mode.text),
                                  mode.controlId);
        // Text left of the button, as in the template.
        gtk_widget_set_direction(radio, GTK_TEXT_DIR_RTL);
        gtk_widget_set_halign(radio, GTK_ALIGN_START);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(radio),
                                     mode.controlId == SetupDialogLogic::kInitialMode);
        g_signal_connect(radio, "toggled", G_CALLBACK(OnToggled), view);
        gtk_box_pack_start(GTK_BOX(box), radio, FALSE, FALSE, 0);
        previous = radio;
    }
    return GroupBox("Video Modes", box, 70, 89);
}

GtkWidget* CheckBox(SetupDialogView* view, GtkWidget* box, const char* text, int controlId) {
    GtkWidget* check = Tagged(gtk_check_button_new_with_label(text), controlId);
    g_signal_connect(check, "toggled", G_CALLBACK(OnToggled), view);
    gtk_box_pack_start(GTK_BOX(box), check, FALSE, FALSE, 0);
    return check;
}

GtkWidget* OptionsGroup(SetupDialogView* view) {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, DluY(2));
    view->enableVsync = CheckBox(view, box, "Enable VSync", kSetupEnableVsync);
    view->windowed = CheckBox(view, box, "Windowed", kSetupWindowed);
    view->noSound = CheckBox(view, box, "No Sound", kSetupNoSound);
    view->forceArbGlsl = CheckBox(view, box, "Force ARB GLSL", kSetupForceArbGlsl);

    view->gamma = gtk_entry_new();
    gtk_entry_set_width_chars(GTK_ENTRY(view->gamma), 4);
    gtk_entry_set_text(GTK_ENTRY(view->gamma), SetupDialogLogic::kInitialGammaText);
    g_signal_connect(view->gamma, "changed", G_CALLBACK(OnGammaChanged), view);
    GtkWidget* gammaBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_box_set_center_widget(GTK_BOX(gammaBox), view->gamma);
    gtk_box_pack_end(GTK_BOX(box), GroupBox("Gamma", gammaBox, 70, 31), FALSE, FALSE, 0);
    return GroupBox("Additional Options", box, 84, 122);
}

GtkWidget* PushButton(SetupDialogView* view, const char* text, int controlId) {
    GtkWidget* button = Tagged(gtk_button_new_with_label(text), controlId);
    gtk_widget_set_size_request(button, DluX(54), DluY(15));
    gtk_widget_set_halign(button, GTK_ALIGN_CENTER);
    g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), view);
    return button;
}

GtkWidget* BuildWindow(SetupDialogView* view) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "VEXO_sys");
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_move(GTK_WINDOW(window), DluX(160), DluY(100));
    gtk_container_set_border_width(GTK_CONTAINER(window), DluX(7));
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKeyPress), view);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), view);

    GtkWidget* left = gtk_box_new(GTK_ORIENTATION_VERTICAL, DluY(6));
    GtkWidget* videoModes = VideoModesGroup(view);
    gtk_box_pack_start(GTK_BOX(left), videoModes, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(left), PushButton(view, "Launch", kSetupLaunch), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(left), PushButton(view, "Quit", kSetupQuit), FALSE, FALSE, 0);

    GtkWidget* picture = gtk_drawing_area_new();
    gtk_widget_set_size_request(picture, DluX(93), DluY(121));
    gtk_widget_set_valign(picture, GTK_ALIGN_START);
    g_signal_connect(picture, "draw", G_CALLBACK(DrawPicture), nullptr);

    GtkWidget* columns = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, DluX(7));
    gtk_box_pack_start(GTK_BOX(columns), left, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(columns), OptionsGroup(view), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(columns), picture, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), columns);
    return window;
}

// Lets GTK finish everything it still has queued, so the next window the program
// opens with another toolkit starts on a quiet display connection.
void DrainEvents() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
}

// The dialog may run again after a failed window creation; GTK is set up only once.
bool ConnectToDisplay() {
    static bool localeKept = false;
    if (!localeKept) {
        // GTK would otherwise switch the whole process to the user's locale, and number
        // parsing elsewhere expects the C locale's decimal point.
        gtk_disable_setlocale();
        localeKept = true;
    }
    return gtk_init_check(nullptr, nullptr) != FALSE;
}

}  // namespace

SetupDialogResult RunSetupDialog(StartupSettings& settings) {
    if (!ConnectToDisplay()) return SetupDialogResult::NoDisplay;

    SetupDialogLogic logic;
    SetupDialogView view;
    view.logic = &logic;
    view.window = BuildWindow(&view);
    gtk_widget_show_all(view.window);
    const guint stopCheck = g_timeout_add(kStopCheckMs, CheckStopSignal, &view);
    while (!logic.Closed()) gtk_main_iteration();
    g_source_remove(stopCheck);

    gtk_widget_destroy(view.window);
    DrainEvents();
    return logic.Finish(settings);
}
