// tessaloom, the picture editor: its program-wide state, the screen layout and the operations
// of the start-up, the editing loop and the file dialogs.
//
// The picture lives in memory, kept by the document (editor/document.h); its grid and preview
// show it as far as the screen reaches.
#pragma once

#include <array>
#include <string>

#include "common/draw/geometry.h"
#include "editor/grid.h"
#include "editor/window_pen.h"

class Host;

// Parts of the window, relative to the window origin. The tools (buttons, palette strip and
// close box) with their zones are rows of the table in editor/tools.h.
constexpr Rect PaletteStrip{0, 240, 321, 262};
constexpr Rect ColourIndicator{1, 221, 19, 239};  // the current colour, inside its frame

// Program-wide state.
inline int PictureWidth = 40;
inline int PictureHeight = 40;
inline int CurrentColour = 0;
inline bool QuitRequested = false;
// Set when a file dialog closes: the press that closed it, still held, must not paint the
// grid under the dialog's buttons. Cleared by the first reading with the button up.
inline bool AwaitRelease = false;

// The program-wide state as the editor starts: a 40 x 40 picture, colour 0, the quit flag
// clear, nothing awaited, and a new document without file or history.
void ResetEditor();

// Names of the file dialogs hold at most 12 characters; a 0 ends the name as stored.
constexpr int NameLength = 12;
using NameBuffer = std::array<char, NameLength + 1>;

enum class DialogKind { Save, Load };

// The whole program: the font, the size prompt, the screen, the editing loop until the close
// box, and the release of the fonts; 0 at the end. With a picture file named, the program
// starts with it loaded instead of the size prompt, or ends at once with 1 (and a line on
// stderr) when it cannot be loaded; a file named with its folder is edited in that folder,
// the editor running there from then on.
int RunEditor(const char* fileName = nullptr);
// The program started with the newest recovery copy of recoveryFolder (see editor/recovery.h):
// in the folder the picture came from, under its name (none for an untitled one), marked
// changed so that a save puts it back. 1, with a line on stderr, when there is none.
int RecoverEditor(const std::string& recoveryFolder);
// How tessaloom starts: with a picture named (none: the size prompt), or with the newest
// recovery copy; and where its unsaved work is kept (empty: nowhere).
struct EditorStart {
  const char* fileName = nullptr;
  std::string recoveryFolder;
  bool recover = false;
};
// tessaloom on a host that its entry made: installs it, gives it the palette as its icon,
// keeps its unsaved work in the start's recovery folder and runs the editor. Both entries, the
// desktop's and the browser's, start the editor through it.
int RunTessaloom(Host& host, const EditorStart& start);

// The font file: DOSWIN followed by "oem10.fon" when it is exactly three characters long,
// else by "\oem10.fon"; without DOSWIN, or shorter than three characters, the project's own
// font folder "fonts" beside the working directory. The path is in the DOS form; OpenablePath
// turns every "\" into "/" for this system.
std::string FontPath(const char* doswin);
std::string OpenablePath(const std::string& dosPath);
// The font file that the editor opens: the DOSWIN path when DOSWIN has three characters or
// more; else the project's own font that travels with the program (found beside the
// executable, whatever the current folder), or the "fonts" folder of the working directory
// when the program has none beside it.
std::string EditorFontFile(const char* doswin);

// Takes a size asked for (typed or read from a file) as the picture's, each way cut to
// MaxPictureSize (editor/document.h); every pixel colour 0. A size of 0 or below gives an
// empty picture.
void SetPictureSize(int width, int height);

void AskPictureSize();
void DrawEditorScreen();
// The screen drawn for a new picture of the size held, and the picture taken from it: the
// preview's pixels on the screen as drawn there, every other pixel colour 0.
void ShowNewPicture();
void DrawButtonBox(const Rect& box);  // corners relative to the window origin

void EditStep();
void ClearPicture();
void RedrawGrid();
void PickColour(int x);
void PaintCell(int x, int y);

void SavePicture();
void LoadPicture();
void DrawFileDialog(DialogKind kind);
void EnterFileName(NameBuffer& buffer, int maximum, int x, int y);
// Whether a name can be typed into the name field whole: 1 to 12 characters, each one a key
// types (printable ASCII), no blank.
bool NameFieldTakes(const std::string& name);
void RepaintGrid();
