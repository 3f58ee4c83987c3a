#pragma once
// The tool table: every editing tool and one-click toolbar command, in tool-number order, with the
// columns that never change: its name in code (qor::tool::PENCIL), shown, command, icon, hotkey [ctrl,
// shift, alt, key code (qor::key)] and the modules that offer it. The scripts each row runs are bound
// by the tool's own file.
//
//     X(Number, Name, Shown, Command, Icon, Ctrl, Shift, Alt, Key, Modules)

#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/ModuleNumbers.h"

namespace qor::tools {

// Module masks, bit n for module number n; module 0 is never set, module 11 is set though no module
// has that number.
constexpr unsigned EVERY_MODULE = 0x7FFEu;
constexpr unsigned CANVAS_MODULES = (1u << module::NAMETABLE) | (1u << module::OAM) | (1u << module::CHR);
constexpr unsigned OAM_MODULE = 1u << module::OAM;
constexpr unsigned NAM_AND_CHR_MODULES = (1u << module::NAMETABLE) | (1u << module::CHR);

}  // namespace qor::tools

#define QOR_TOOL_TABLE(X)                                                                                              \
    X(0, NEW, 1, 1, 13, 1, 0, 0, key::N, EVERY_MODULE)                                                                 \
    X(1, OPEN, 1, 1, 14, 1, 0, 0, key::O, EVERY_MODULE)                                                                \
    X(2, SAVE, 1, 1, 15, 1, 0, 0, key::S, EVERY_MODULE)                                                                \
    X(3, EXPORT_ROM, 1, 1, 17, 1, 0, 0, key::R, EVERY_MODULE)                                                          \
    X(4, PAN, 1, 0, 18, 0, 0, 0, key::P, CANVAS_MODULES)                                                               \
    X(5, SELECT, 1, 0, 19, 0, 0, 0, key::S, CANVAS_MODULES)                                                            \
    X(6, PENCIL, 1, 0, 20, 0, 0, 0, key::B, CANVAS_MODULES)                                                            \
    X(7, TILE, 1, 0, 21, 0, 0, 0, key::A, CANVAS_MODULES)                                                              \
    X(8, SPRITE, 1, 0, 68, 0, 0, 0, key::Q, OAM_MODULE)                                                                \
    X(9, BUCKET, 1, 0, 23, 0, 0, 0, key::F, CANVAS_MODULES)                                                            \
    X(10, PICKER, 1, 0, 24, 0, 0, 0, key::I, CANVAS_MODULES)                                                           \
    X(11, WRITE, 1, 0, 26, 0, 0, 0, key::T, NAM_AND_CHR_MODULES)                                                       \
    X(12, ZOOM, 1, 0, 27, 0, 0, 0, key::Z, CANVAS_MODULES)                                                             \
    X(13, LINE, 1, 0, 28, 0, 0, 0, key::L, CANVAS_MODULES)                                                             \
    X(14, SWAP_COLOURS, 1, 0, 30, 0, 0, 0, key::W, CANVAS_MODULES)                                                     \
    X(15, RECTANGLE, 1, 0, 31, 0, 0, 0, key::R, CANVAS_MODULES)                                                        \
    X(16, ELLIPSE, 1, 0, 33, 0, 0, 0, key::E, CANVAS_MODULES)                                                          \
    X(17, ELLIPSE_SHIFTED, 0, 0, 33, 0, 1, 0, key::E, CANVAS_MODULES)                                                  \
    X(18, SHIFT_LEFT, 1, 1, 35, 0, 0, 0, key::LEFT, CANVAS_MODULES)                                                    \
    X(19, SHIFT_RIGHT, 1, 1, 36, 0, 0, 0, key::RIGHT, CANVAS_MODULES)                                                  \
    X(20, SHIFT_DOWN, 1, 1, 37, 0, 0, 0, key::DOWN, CANVAS_MODULES)                                                    \
    X(21, SHIFT_UP, 1, 1, 38, 0, 0, 0, key::UP, CANVAS_MODULES)                                                        \
    X(22, FLIP_H, 1, 1, 39, 0, 1, 0, key::RIGHT, CANVAS_MODULES)                                                       \
    X(23, FLIP_V, 1, 1, 40, 0, 1, 0, key::UP, CANVAS_MODULES)                                                          \
    X(24, ROTATE_RIGHT, 1, 1, 41, 1, 0, 0, key::RIGHT, CANVAS_MODULES)                                                 \
    X(25, ROTATE_LEFT, 1, 1, 43, 1, 0, 0, key::LEFT, CANVAS_MODULES)

// The tool numbers, by the table's names; NONE for no tool.
namespace qor::tool {

#define QOR_TOOL_NUMBER(Number, Name, ...) inline constexpr int Name = Number;
QOR_TOOL_TABLE(QOR_TOOL_NUMBER)
#undef QOR_TOOL_NUMBER
#define QOR_TOOL_ONE(...) +1
inline constexpr int COUNT = 0 QOR_TOOL_TABLE(QOR_TOOL_ONE);
#undef QOR_TOOL_ONE
inline constexpr int NONE = -1;

}  // namespace qor::tool
