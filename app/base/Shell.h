#pragma once
// The application shell's scripts that other parts of the editor call, and the text joining that
// the log and StringConcat share.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "AppLayer/Krl.h"
#include "base/Controller.h"

// ---- Start-up ----
KRL_DECLARE_SCRIPT(InitZoom);
KRL_DECLARE_SCRIPT(LimitZoom);
KRL_DECLARE_SCRIPT(InitializeGame);
KRL_DECLARE_SCRIPT(QorVarsInit);
KRL_DECLARE_SCRIPT(CrashHandler);

// ---- Preferences ----
KRL_DECLARE_SCRIPT(SettingsSave);
KRL_DECLARE_SCRIPT(SettingsLoad);
// The preferences file's text, as SettingsSave writes it from the controller.
krl::Value SettingsText();
// The preferences file's text, as SettingsLoad reads it: a current file's entries are taken into the
// controller (true); any other text changes nothing (false), and the file is to be set aside.
bool TakeSettings(const krl::Value& text);
KRL_DECLARE_SCRIPT(BtScrErrorReportToggle);

// ---- The controller's frame ----
KRL_DECLARE_SCRIPT(ControlBeginStep);
KRL_DECLARE_SCRIPT(ControlStep);
KRL_DECLARE_SCRIPT(ControlEndStep);
KRL_DECLARE_SCRIPT(SoftControlsStep);

// ---- Log ----
KRL_DECLARE_SCRIPT(log);
KRL_DECLARE_SCRIPT(loginit);
KRL_DECLARE_SCRIPT(catcherror);
KRL_DECLARE_SCRIPT(Error);

// ---- Number texts ----
KRL_DECLARE_SCRIPT(dec_to_hex);
KRL_DECLARE_SCRIPT(hex_to_dec);
KRL_DECLARE_SCRIPT(BaseConvert);
KRL_DECLARE_SCRIPT(BitTest);
KRL_DECLARE_SCRIPT(HexStrToReal);

// ---- Texts, dates, arrays and lists ----
KRL_DECLARE_SCRIPT(StringConcat);
KRL_DECLARE_SCRIPT(StringReplaceAt);
KRL_DECLARE_SCRIPT(FilenameGetName);
KRL_DECLARE_SCRIPT(GetDate);
KRL_DECLARE_SCRIPT(ArrayGet);
KRL_DECLARE_SCRIPT(ArrayAddItem);
KRL_DECLARE_SCRIPT(ArrayRemoveItem);
KRL_DECLARE_SCRIPT(ArrayCopy);
KRL_DECLARE_SCRIPT(ds_list_swap);

// ---- Files ----
KRL_DECLARE_SCRIPT(StringSave);
KRL_DECLARE_SCRIPT(StringLoad);
KRL_DECLARE_SCRIPT(FileGetText);
KRL_DECLARE_SCRIPT(FileCopy);
KRL_DECLARE_SCRIPT(FileDelete);
KRL_DECLARE_SCRIPT(DirectoryCreate);

// ---- Tracked buffers and surfaces ----
KRL_DECLARE_SCRIPT(BufferCreate);
KRL_DECLARE_SCRIPT(BufferDelete);
KRL_DECLARE_SCRIPT(BufferLoad);
KRL_DECLARE_SCRIPT(SurfaceCreate);
KRL_DECLARE_SCRIPT(SurfaceFree);
KRL_DECLARE_SCRIPT(SurfUpdateAll);
KRL_DECLARE_SCRIPT(SurfacesUpdater);

// ---- Screen, window, views and modules ----
KRL_DECLARE_SCRIPT(ScreenConfig);
KRL_DECLARE_SCRIPT(AnalyzeMultiMonitors);
KRL_DECLARE_SCRIPT(InitViewMax);
KRL_DECLARE_SCRIPT(ResetViews);
KRL_DECLARE_SCRIPT(NamZoomOut);
KRL_DECLARE_SCRIPT(ClampNamView);
KRL_DECLARE_SCRIPT(ClampCHRView);
KRL_DECLARE_SCRIPT(UpdateNamViewSubs);
KRL_DECLARE_SCRIPT(UpdateChrViewSubs);
KRL_DECLARE_SCRIPT(CurrModuleInit);
KRL_DECLARE_SCRIPT(RefreshModule);
KRL_DECLARE_SCRIPT(ModuleGo);
KRL_DECLARE_SCRIPT(GenericModuleInit);
KRL_DECLARE_SCRIPT(ModulesInit);
KRL_DECLARE_SCRIPT(ModuleStep);
KRL_DECLARE_SCRIPT(ModuleDraw);
KRL_DECLARE_SCRIPT(GetMouseContext);
KRL_DECLARE_SCRIPT(MouseActivity);
KRL_DECLARE_SCRIPT(ScreenInit);
KRL_DECLARE_SCRIPT(InitRoomViewSize);
KRL_DECLARE_SCRIPT(UIUnitsInit);
KRL_DECLARE_SCRIPT(MouseCursorsInit);
KRL_DECLARE_SCRIPT(ControlDrawBegin);
KRL_DECLARE_SCRIPT(ControlDraw);
KRL_DECLARE_SCRIPT(ControlDrawEnd);
KRL_DECLARE_SCRIPT(ControlDrawGUIEnd);
KRL_DECLARE_SCRIPT(DrawGrid);
KRL_DECLARE_SCRIPT(DrawOverscanImg);
KRL_DECLARE_SCRIPT(QorThrottle);
KRL_DECLARE_SCRIPT(QorMinimize);
KRL_DECLARE_SCRIPT(QorDrag);

// ---- Modules and the rest ----
KRL_DECLARE_SCRIPT(BgModule);
KRL_DECLARE_SCRIPT(SprModule);
KRL_DECLARE_SCRIPT(halt);

// ---- The interface's, for the parts below it ----
// The highlight colour cycling with the frame counter: the free-tile marks blink in it.
KRL_DECLARE_SCRIPT(CycleColor);
// The interface's widgets that the parts below it build and close (defined in ui/).
KRL_DECLARE_SCRIPT(CreateButton);
KRL_DECLARE_SCRIPT(CreateSwitch);
KRL_DECLARE_SCRIPT(Separate);
KRL_DECLARE_SCRIPT(ClearBtns);
KRL_DECLARE_SCRIPT(FinishDropDown);
// The popup windows: opening one on a new layer, and closing all of them with Cancel or Ok.
KRL_DECLARE_SCRIPT(CreatePopup);
KRL_DECLARE_SCRIPT(BtScrCancel);
KRL_DECLARE_SCRIPT(BtScrConfirm);
// Lays out the popup window that is self from its item table.
KRL_DECLARE_SCRIPT(PopupBuild);
// A box of the item table holding switches only, unlabelled: each pair is a switch's descriptor and
// its starting state.
krl::Value PopupSwitchBox(const char* header, std::initializer_list<std::pair<krl::Value, krl::Value>> switches);
// The input boxes' shared state, set once at start-up.
KRL_DECLARE_SCRIPT(InputBoxInit);  // The one look of a selection: the views below the interface frame theirs with it.
KRL_DECLARE_SCRIPT(DrawSelRect);
// The tools' and commands' scripts that the views below them call: the tool option bar that a
// module builds, and the pan key a view hands its pointer to.
KRL_DECLARE_SCRIPT(CreateToolOptionsBtns);
KRL_DECLARE_SCRIPT(HKPanModifier);
// The metatile sprites, rebuilt by the pattern-table switches below the modules.
KRL_DECLARE_SCRIPT(MttInit);

// The nametable view's keys and the CHR view's, which the nametable module's step runs.
KRL_DECLARE_SCRIPT(NamHotkeys);
KRL_DECLARE_SCRIPT(HKCHR);

// The stamp rectangle around the nametable pointer pixel, which the debug overlay shows.
KRL_DECLARE_SCRIPT(UpdateStampCoords);

// The toolbar image's height: the tool options and the current colour's swatch sit below it.
double ToolbarHeight();

// The warning popup with the controller's warning text.
KRL_DECLARE_SCRIPT(BtScrWarning);

// The reference picture laid over the canvas: loaded from a file, drawn each frame.
KRL_DECLARE_SCRIPT(LoadRefFile);
KRL_DECLARE_SCRIPT(DrawRefImg);

// The user's home folder with its separator ("/" without one): where a file dialog starts when it has
// no folder of its own.
std::string HomeFolder();

// The folder a file dialog starts in, from the kind of file's last-folder variable (a folder, or -1
// for none): that folder, else the fallback (the default folder when none is given); one that is not
// a folder here becomes home.
std::string StartFolder(const krl::Value& last);
std::string StartFolder(const krl::Value& last, const std::string& fallback);
// The folder of a file the user chose in a dialog, kept in that kind of file's last-folder variable
// and written with the preferences at the end of the step: the next run's dialogs start there too,
// however it ends.
void RememberFolderOf(QorController::Handle<krl::kind::Any> folder, const krl::Value& path);

// The values' text forms joined with ", ": an array as "Array: [" + its elements joined the same way
// + "]", where an element that is itself an array shows as "<array>".
std::string TextOfValues(const std::vector<krl::Value>& values);
