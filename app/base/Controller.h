/*
 * Builds the type of the object `g` from lists of names, so that a variable is declared by one
 * line in a list and nowhere else. Each group below is a macro that takes another macro, X, and
 * applies it to entries of name, kind and, for some, a start value; a group yields no code until
 * it is given an X. One master list strings the groups together with entries from the layout and
 * button tables, and the last macro call turns that list into a class. Because `g` is an inline
 * variable, every source file that includes this header works on the same object and so shares the
 * same state.
 */
#pragma once
// The controller `g`: the editor's whole state, one real instance variable of the controller
// instance per entry of the list below, each with the kind its users expect (a truth value stays a
// bool: the preferences file and the error paths tell the kinds apart). Scripts reach them through
// the typed accessors: g.currentmodule(), g.set_currentmodule(qor::module::CHR).
//
// Kinds: Int for the ids of lists, buffers, surfaces and files and for sizes, addresses, counts and
// indexes (-1 for "none" included), a real in the instance as in scripts; Real for other numbers;
// Bool for truth values; Text; Array; Any where a variable holds either -1 ("none") or a value of
// another kind. A C++ keyword takes a trailing underscore (public_ is the variable "public").
//
// Grouped by the code that gives the variables their start values; within a group in that order.
// A third column is a start value: QorVarsInit (shell/QorVarsInit.cpp) gives it to the variable at
// start-up, converted as the kind's setter converts it. A variable without one is made there or by
// the part that owns it.

#include "AppLayer/Krl.h"
#include "shell/kernels/Layout.h"
#include "ui/kernels/ButtonDefinitionTable.h"
#include "ui/kernels/ButtonStyleTable.h"

// The start-up chain.
#define QOR_CHAIN_VARIABLES(X)                                                                                         \
    X(programversion, Text)                                                                                            \
    X(useoldmtt, Bool)                                                                                                 \
    X(public_, Bool)                                                                                                   \
    X(debug, Bool)                                                                                                     \
    X(historyfeedback, Bool)                                                                                           \
    X(framecount, Int)                                                                                                 \
    X(historypos, Int)                                                                                                 \
    X(qorunsaved, Bool)

// The log and the warning text.
#define QOR_LOG_VARIABLES(X)                                                                                           \
    X(logmsgs, Real)                                                                                                   \
    X(logtimer, Real)                                                                                                  \
    X(logmsgtime, Real)                                                                                                \
    X(logging, Bool)                                                                                                   \
    X(logfilepath, Text)                                                                                               \
    X(logfile, Int)                                                                                                    \
    X(warning_txt, Text)

// The state defaults, groups 1 to 8.
#define QOR_DEFAULT_VARIABLES_1(X)                                                                                     \
    X(wait, Bool, false)                                                                                               \
    X(qorspeedturbo, Real, 120)                                                                                        \
    X(qorspeed, Real, 60)                                                                                              \
    X(qorspeedidle, Real, 30)                                                                                          \
    X(qorspeedoutoffocus, Real, 5)                                                                                     \
    X(dragging, Bool, false)                                                                                           \
    X(resizing, Bool, false)                                                                                           \
    X(currentmodule, Int, qor::module::NAMETABLE)                                                                      \
    X(surfaces, Int)                                                                                                   \
    X(buffers, Int)                                                                                                    \
    X(repeatcounter, Real, 0)                                                                                          \
    X(repeatmax, Real, 10)                                                                                             \
    X(writerepeatmax, Real, 10)                                                                                        \
    X(settingsformatversion, Real, 8)                                                                                  \
    X(propergameend, Bool, false)                                                                                      \
    X(overscan, Any, false)                                                                                            \
    X(overscan_reflection, Bool, false)                                                                                \
    X(overscan_dotmask, Bool, false)                                                                                   \
    X(mousecontext, Int, qor::context::NAMETABLE)                                                                      \
    X(mouseidle, Bool, false)                                                                                          \
    X(mouseidletimer, Real, 0)                                                                                         \
    X(mouseidlemaxtime, Real, 400000)                                                                                  \
    X(drawwhere, Int, qor::drawn::NONE)                                                                                \
    X(debug_contextlayer_history, Real)                                                                                \
    X(contextlayer, Int, 0)                                                                                            \
    X(librariestoggle, Bool, true)                                                                                     \
    X(defaultchrsize, Real, 4)                                                                                         \
    X(defaultdatsize, Real, 4)                                                                                         \
    X(defaultmttsize, Real, 2)                                                                                         \
    X(assetlistmaxitems, Int, 19)                                                                                      \
    X(assetlistsize, Int, 0)                                                                                           \
    X(assetnamesize, Int, 32)                                                                                          \
    X(assetlistselected, Int, 0)                                                                                       \
    X(assetlistselectedvisual, Int, 0)                                                                                 \
    X(assetlistoffset, Int, 0)                                                                                         \
    X(colref, Int)                                                                                                     \
    X(assetviewoffset, Real, 0)                                                                                        \
    X(assetdatchunksize, Real, 4)                                                                                      \
    X(assetchrchunksize, Real, 1024)                                                                                   \
    X(assetdatsizemax, Real, 8)                                                                                        \
    X(assetchrsizemax, Real, 1024)

// Groups 9 to 16. The change marks namschanged, oamchanged and selectionchanged start false, and are
// only ever read as truth values.
#define QOR_DEFAULT_VARIABLES_2(X)                                                                                     \
    X(selectedsprites, Array, krl::Value::Array())                                                                     \
    X(selectedsprites64bit, Real, 0)                                                                                   \
    X(chrtileselection, Array, krl::Value::Array({-1, -1}))                                                            \
    X(tempchrtileselection, Real, -1)                                                                                  \
    X(chrpixelselection, Array, krl::Value::Array({-1, -1, -1, -1}))                                                   \
    X(namtileselection, Array, krl::Value::Array({-1, -1, -1, -1}))                                                    \
    X(nampixelselection, Array, krl::Value::Array({-1, -1, -1, -1}))                                                   \
    X(allselectedchrtiles, Array, krl::Value::Array())                                                                 \
    X(stamptiles, Array, krl::Value::Array())                                                                          \
    X(allselectednamtiles, Array, krl::Value::Array())                                                                 \
    X(namattrselection, Array, krl::Value::Array())                                                                    \
    X(lastcontextselection, Int, -1)                                                                                   \
    X(autocopyselection, Bool, true)                                                                                   \
    X(chrtilestoswapA, Array, krl::Value::Array())                                                                     \
    X(chrtilestoswapB, Array, krl::Value::Array())                                                                     \
    X(namtilestoswapA, Array, krl::Value::Array())                                                                     \
    X(namtilestoswapB, Array, krl::Value::Array())                                                                     \
    X(namattrstoswapA, Array, krl::Value::Array())                                                                     \
    X(namattrstoswapB, Array, krl::Value::Array())                                                                     \
    X(drawstamppreview, Bool, true)                                                                                    \
    X(mmc5exram, Bool, false)                                                                                          \
    X(flickermode, Real, 0)                                                                                            \
    X(spritelimit, Int, 0)                                                                                             \
    X(blankonstartup, Any, false)                                                                                      \
    X(namanim, Bool, false)                                                                                            \
    X(namanimdelay, Real, 10)                                                                                          \
    X(namanimtimer, Real, 0)                                                                                           \
    X(gifimgcounter, Real, 0)                                                                                          \
    X(gifimgframetotal, Real, 4)                                                                                       \
    X(gifimgpath, Real, -1)                                                                                            \
    X(gifimgrecord, Bool, false)                                                                                       \
    X(drawattrtoggle, Bool, true)                                                                                      \
    X(drawpixeltoggle, Bool, true)                                                                                     \
    X(usedsprites, Array)                                                                                              \
    X(emptytilenam, Int, 255)                                                                                          \
    X(chrchanged, Int, -1)                                                                                             \
    X(namschanged, Bool, false)                                                                                        \
    X(oamchanged, Bool, false)                                                                                         \
    X(selectionchanged, Bool, false)                                                                                   \
    X(movedsprites, Bool, false)                                                                                       \
    X(showtooltips, Bool, true)                                                                                        \
    X(tooltiptext, Any, -1)                                                                                            \
    X(TT_EMPTYTILEBASE, Text)

// Groups 17 to 26.
#define QOR_DEFAULT_VARIABLES_3(X)                                                                                     \
    X(viewzmin, Real, 1)                                                                                               \
    X(viewzmax, Real, 16)                                                                                              \
    X(viewchrzmin, Real, 2)                                                                                            \
    X(viewchrzmax, Real, 16)                                                                                           \
    X(processingdone, Bool, false)                                                                                     \
    X(painting, Bool, false)                                                                                           \
    X(recursioncounter, Real, 0)                                                                                       \
    X(fillcontiguous, Bool, true)                                                                                      \
    X(oamtileplacing, Bool, false)                                                                                     \
    X(deltatimeforcezero, Bool, false)                                                                                 \
    X(softdelta, Real, 0)                                                                                              \
    X(softdeltacounter, Real, 0)                                                                                       \
    X(tblmapmode, Bool, false)                                                                                         \
    X(tbltile, Int, 0)                                                                                                 \
    X(namwritecursor, Array, krl::Value::Array({-1, -1}))                                                              \
    X(tblchrs, Text)                                                                                                   \
    X(autotileplacer, Int, 1)                                                                                          \
    X(autotileplacercoords, Array, krl::Value::Array({-1, -1}))                                                        \
    X(pensize, Int, 1)                                                                                                 \
    X(maxpensize, Real, 256)                                                                                           \
    X(aspect, Real, 0)                                                                                                 \
    X(outline, Bool, false)                                                                                            \
    X(activetool, Int, qor::tool::PENCIL)                                                                              \
    X(temptool, Int)                                                                                                   \
    X(tools, Array)                                                                                                    \
    X(toolsmodules, Array)                                                                                             \
    X(activeoptions, Array)                                                                                            \
    X(subpal, Int, 0)                                                                                                  \
    X(activecolindex, Int, 0)                                                                                          \
    X(selectedcolindexes, Array)                                                                                       \
    X(truecolor, Int, 0xFFFFFF)                                                                                        \
    X(bgcolor, Int, 41)                                                                                                \
    X(freedraw, Bool, false)                                                                                           \
    X(circleprecision, Real, 64)                                                                                       \
    X(supertiling, Bool, true)                                                                                         \
    X(lastmousepressedx, Real, 0)                                                                                      \
    X(lastmousepressedy, Real, 0)                                                                                      \
    X(cleanchr, Int, 0)                                                                                                \
    X(cleanbg, Bool, true)                                                                                             \
    X(cleanspr, Bool, true)                                                                                            \
    X(cleanproj, Bool, true)                                                                                           \
    X(clean8x16, Bool, false)                                                                                          \
    X(cleanunused, Bool, true)                                                                                         \
    X(cleanunusedsort, Bool, true)                                                                                     \
    X(cleandupli, Bool, true)                                                                                          \
    X(cleanduplisort, Bool, true)                                                                                      \
    X(cleanselected, Bool, true)                                                                                       \
    X(chr0emptytiles, Array, krl::Value::Array())                                                                      \
    X(chr1emptytiles, Array, krl::Value::Array())                                                                      \
    X(chr2emptytiles, Array, krl::Value::Array())                                                                      \
    X(chr0freetiles, Array, krl::Value::Array())                                                                       \
    X(chr1freetiles, Array, krl::Value::Array())                                                                       \
    X(chr2freetiles, Array, krl::Value::Array())                                                                       \
    X(showfreechrtiles, Bool, false)                                                                                   \
    X(syspal_selected, Int, 0)                                                                                         \
    X(syspal_moveall, Bool, false)                                                                                     \
    X(syspal_red, Real, 0)                                                                                             \
    X(syspal_green, Real, 0)                                                                                           \
    X(syspal_blue, Real, 0)                                                                                            \
    X(syspal_hue, Real, 0)                                                                                             \
    X(syspal_saturation, Real, 0)                                                                                      \
    X(syspal_value, Real, 0)                                                                                           \
    X(oldsyspal, Real)                                                                                                 \
    X(ref_show, Real, 0.3)                                                                                             \
    X(ref_sprite, Real, -1)                                                                                            \
    X(ref_chr, Bool, false)                                                                                            \
    X(ref_increment, Real, 0.4)

// Groups 27 to 31. Pointer positions start at -1, outside or none; bit 7 of a tile row's byte is its
// leftmost pixel (bitmasks).
#define QOR_DEFAULT_VARIABLES_4(X)                                                                                     \
    X(lastmouse_x, Real, 0)                                                                                            \
    X(lastmouse_y, Real, 0)                                                                                            \
    X(namtile, Int, -1)                                                                                                \
    X(namtileaddr, Int, -1)                                                                                            \
    X(nampixelx, Int, -1)                                                                                              \
    X(nampixely, Int, -1)                                                                                              \
    X(nampixelyoldx, Real, -1)                                                                                         \
    X(nampixelyoldy, Real, -1)                                                                                         \
    X(chrtile, Int, -1)                                                                                                \
    X(chrpixelx, Int, -1)                                                                                              \
    X(chrpixely, Int, -1)                                                                                              \
    X(viewchrpixelx, Real, 0)                                                                                          \
    X(viewchrpixely, Real, 0)                                                                                          \
    X(chrpixelyoldx, Real, -1)                                                                                         \
    X(chrpixelyoldy, Real, -1)                                                                                         \
    X(palspriteboth, Int, -1)                                                                                          \
    X(palspritebg, Int, -1)                                                                                            \
    X(palspritesp, Int, -1)                                                                                            \
    X(nespalsprite, Int, -1)                                                                                           \
    X(sprpixelx, Real, -1)                                                                                             \
    X(sprpixely, Real, -1)                                                                                             \
    X(sprtile, Int, 0)                                                                                                 \
    X(sprtileid, Int, 0)                                                                                               \
    X(sprtiley, Int, 0)                                                                                                \
    X(sprtileattr, Int, 0)                                                                                             \
    X(sprtilex, Int, 0)                                                                                                \
    X(chrselw, Int, 1)                                                                                                 \
    X(chrselh, Int, 1)                                                                                                 \
    X(chrsell, Int, 0)                                                                                                 \
    X(chrselr, Int, 0)                                                                                                 \
    X(chrselu, Int, 0)                                                                                                 \
    X(chrseld, Int, 0)                                                                                                 \
    X(namselw, Int, 1)                                                                                                 \
    X(namselh, Int, 1)                                                                                                 \
    X(namsell, Int, 0)                                                                                                 \
    X(namselr, Int, 0)                                                                                                 \
    X(namselu, Int, 0)                                                                                                 \
    X(namseld, Int, 0)                                                                                                 \
    X(stampL, Int, 0)                                                                                                  \
    X(stampU, Int, 0)                                                                                                  \
    X(stampR, Int, 0)                                                                                                  \
    X(stampD, Int, 0)                                                                                                  \
    X(stampW, Int, 0)                                                                                                  \
    X(stampH, Int, 0)                                                                                                  \
    X(stampMouseinitx, Real, 0)                                                                                        \
    X(stampMouseinity, Real, 0)                                                                                        \
    X(stampdragging, Bool, false)                                                                                      \
    X(stampZ, Real, 1)                                                                                                 \
    X(stampX, Real, 1)                                                                                                 \
    X(stampY, Real, 1)                                                                                                 \
    X(stampGraphicFromx, Real, 0)                                                                                      \
    X(stampGraphicFromy, Real, 0)                                                                                      \
    X(stampGraphicTox, Real, 0)                                                                                        \
    X(stampGraphicToy, Real, 0)                                                                                        \
    X(stampGraphicL, Real, 0)                                                                                          \
    X(stampGraphicR, Real, 0)                                                                                          \
    X(stampGraphicU, Real, 0)                                                                                          \
    X(stampGraphicD, Real, 0)                                                                                          \
    X(stampMouseTox, Real, 0)                                                                                          \
    X(stampMouseToy, Real, 0)                                                                                          \
    X(stampVirtSurf, Int, -1)                                                                                          \
    X(stampDir, Real, 0)                                                                                               \
    X(stampCopyW, Int, 0)                                                                                              \
    X(stampCopyH, Int, 0)                                                                                              \
    X(stampCopyGraphicL, Real, 0)                                                                                      \
    X(stampCopyGraphicR, Real, 0)                                                                                      \
    X(stampCopyGraphicU, Real, 0)                                                                                      \
    X(stampCopyGraphicD, Real, 0)                                                                                      \
    X(bitmasks, Array, krl::Value::Array({128, 64, 32, 16, 8, 4, 2, 1}))                                               \
    X(invbitmasks, Array, krl::Value::Array({127, 191, 223, 239, 247, 251, 253, 254}))                                 \
    X(dectohexstr, Array)                                                                                              \
    X(chr8x16tiles, Array)                                                                                             \
    X(chr8x16tilesinverse, Array)                                                                                      \
    X(blank8x8tile, Real)                                                                                              \
    X(blank8x16tile, Real)                                                                                             \
    X(namtilequadrant, Array)                                                                                          \
    X(attributelookup, Array)                                                                                          \
    X(asciichars, Array)                                                                                               \
    X(TT_EMPTYTILEVAR, Text)                                                                                           \
    X(playbackmode, Bool, false)

// The NES address map, the data sizes, the sample cartridge's patch points and the canvas.
#define QOR_ADDRESS_VARIABLES(X)                                                                                       \
    X(samplerom_ppuctrl, Real)                                                                                         \
    X(samplerom_ppumask, Real)                                                                                         \
    X(samplerom_scrollx, Real)                                                                                         \
    X(samplerom_scrolly, Real)                                                                                         \
    X(samplerom_bgpal, Real)                                                                                           \
    X(samplerom_nam0, Real)                                                                                            \
    X(samplerom_oam, Real)                                                                                             \
    X(samplerom_chr0, Real)                                                                                            \
    X(samplerom_chr1, Real)                                                                                            \
    X(samplerom_vectors, Real)                                                                                         \
    X(samplerom_vecdata, Array)                                                                                        \
    X(ppu_addr_chr0, Int)                                                                                              \
    X(ppu_addr_chr1, Int)                                                                                              \
    X(ppu_addr_chr2, Int)                                                                                              \
    X(ppu_addr_nam0, Int)                                                                                              \
    X(ppu_addr_pal0, Int)                                                                                              \
    X(ppu_size, Int)                                                                                                   \
    X(ppu_size_chr_1K, Int)                                                                                            \
    X(ppu_size_chr_4K, Int)                                                                                            \
    X(rgba_size_chr_1K, Int)                                                                                           \
    X(rgba_size_chr_4K, Int)                                                                                           \
    X(ppu_size_nam, Int)                                                                                               \
    X(ppu_size_rawnam, Int)                                                                                            \
    X(ppu_size_attr, Int)                                                                                              \
    X(ppu_size_pal, Int)                                                                                               \
    X(oam_size, Int)                                                                                                   \
    X(reg_size, Int)                                                                                                   \
    X(tblsize, Int)                                                                                                    \
    X(screenwid, Int)                                                                                                  \
    X(screenhei, Int)                                                                                                  \
    X(chrwid, Int)                                                                                                     \
    X(chrhei, Int)                                                                                                     \
    X(canvaswid, Int)                                                                                                  \
    X(canvashei, Int)                                                                                                  \
    X(scale, Real)

// The document: its buffers, working copies, surface handles with their update flags, and grey levels.
#define QOR_DOCUMENT_VARIABLES(X)                                                                                      \
    X(buffer_nam_nes, Int)                                                                                             \
    X(buffer_dat_nes, Int)                                                                                             \
    X(buffer_oam_nes, Int)                                                                                             \
    X(buffer_reg_nes, Int)                                                                                             \
    X(buffer_chr_nes, Int)                                                                                             \
    X(buffer_ppu_nes, Int)                                                                                             \
    X(buffer_chr2_nes, Int)                                                                                            \
    X(rgbasize, Int)                                                                                                   \
    X(buffer_chr0_rgba, Int)                                                                                           \
    X(buffer_chr1_rgba, Int)                                                                                           \
    X(buffer_chr2_rgba, Int)                                                                                           \
    X(buffer_4nams_rgba, Int)                                                                                          \
    X(attr_4nams, Array)                                                                                               \
    X(chr0surf, Int)                                                                                                   \
    X(chr1surf, Int)                                                                                                   \
    X(chr2surf, Int)                                                                                                   \
    X(backsurf, Int)                                                                                                   \
    X(frontsurf, Int)                                                                                                  \
    X(oamsurf, Int)                                                                                                    \
    X(fournamssurf, Int)                                                                                               \
    X(namattrsurf, Int)                                                                                                \
    X(oamattrsurf, Int)                                                                                                \
    X(chr08x16surf, Int)                                                                                               \
    X(chr18x16surf, Int)                                                                                               \
    X(chr28x16surf, Int)                                                                                               \
    X(stampProceduralSurf, Int)                                                                                        \
    X(stampholdspreview, Bool)                                                                                         \
    X(stampBitmapSurf, Int)                                                                                            \
    X(stampCopyTempSurf, Int)                                                                                          \
    X(surfneedsupdate, Array)                                                                                          \
    X(active_nam, Int)                                                                                                 \
    X(active_mtt, Int)                                                                                                 \
    X(activemttsprs, Array)                                                                                            \
    X(rawattr0, Int)                                                                                                   \
    X(rawattr1, Int)                                                                                                   \
    X(rawattr2, Int)                                                                                                   \
    X(rawattr3, Int)                                                                                                   \
    X(rawattrs, Array)                                                                                                 \
    X(rawattrcolors, Array)                                                                                            \
    X(buffer_mmc5exram, Int)                                                                                           \
    X(defaultpal, Array)                                                                                               \
    X(nespalettefile, Array)                                                                                           \
    X(spritesgrid, Array)

// The project's identity and file format, the save requests and the project writer's working values.
#define QOR_PROJECT_VARIABLES(X)                                                                                       \
    X(projpath, Any)                                                                                                   \
    X(projpathreadaccess, Any)                                                                                         \
    X(defaultprojname, Text)                                                                                           \
    X(projname, Text)                                                                                                  \
    X(rawprojformat, Int)                                                                                              \
    X(projformatversion, Int)                                                                                          \
    X(zerotracksize, Real)                                                                                             \
    X(zerotrackbuffer, Int)                                                                                            \
    X(databuffer, Int)                                                                                                 \
    X(projnamesize, Int)                                                                                               \
    X(savedprojformat, Int)                                                                                            \
    X(savenextrelease, Bool)                                                                                           \
    X(defaultautosave, Real)                                                                                           \
    X(autosave, Real)                                                                                                  \
    X(autosavemaxchars, Real)                                                                                          \
    X(autosavetimer, Real)                                                                                             \
    X(savetimer, Real)                                                                                                 \
    X(save, Bool)                                                                                                      \
    X(load, Bool)                                                                                                      \
    X(settingssave, Bool)                                                                                              \
    X(dataddr, Int)                                                                                                    \
    X(zerotrackaddr, Int)

// The PPU register model: the two register values, their flags (0 or 1 when decoded) and the scroll;
// its start-up also names the last clicked button's script.
#define QOR_REGISTER_VARIABLES(X)                                                                                      \
    X(mirroring, Real)                                                                                                 \
    X(spr_scroll_offsetx, Real)                                                                                        \
    X(spr_scroll_offsety, Real)                                                                                        \
    X(reg_ppuctrl, Real)                                                                                               \
    X(reg_ppumask, Real)                                                                                               \
    X(ppu_scrollx, Real)                                                                                               \
    X(ppu_scrolly, Real)                                                                                               \
    X(lastscriptclicked, Real)                                                                                         \
    X(viewx, Real)                                                                                                     \
    X(viewy, Real)                                                                                                     \
    X(active_chr, Int)                                                                                                 \
    X(mmc5mode, Bool)                                                                                                  \
    X(basenamadr, Real)                                                                                                \
    X(basenamadrL, Real)                                                                                               \
    X(basenamadrH, Real)                                                                                               \
    X(vramaddr, Real)                                                                                                  \
    X(sprbank, Int)                                                                                                    \
    X(bgbank, Int)                                                                                                     \
    X(spr8x16mode, Bool)                                                                                               \
    X(ppumaster, Real)                                                                                                 \
    X(gennmi, Bool)                                                                                                    \
    X(graymode, Real)                                                                                                  \
    X(leftcolbg, Bool)                                                                                                 \
    X(leftcolspr, Bool)                                                                                                \
    X(drawbg, Bool)                                                                                                    \
    X(drawsprites, Bool)                                                                                               \
    X(emphred, Real)                                                                                                   \
    X(emphgreen, Real)                                                                                                 \
    X(emphblue, Real)                                                                                                  \
    X(eM, Array)

// The undo history: one list per part of a level, the limit, and a record held while it is filled.
#define QOR_HISTORY_VARIABLES(X)                                                                                       \
    X(actionhistory, Int)                                                                                              \
    X(history_chr0buffer, Int)                                                                                         \
    X(history_chr1buffer, Int)                                                                                         \
    X(history_chr2buffer, Int)                                                                                         \
    X(history_datbuffer, Int)                                                                                          \
    X(history_nambuffer, Int)                                                                                          \
    X(history_oambuffer, Int)                                                                                          \
    X(history_regbuffer, Int)                                                                                          \
    X(history_projname, Int)                                                                                           \
    X(history_chrmapping, Int)                                                                                         \
    X(history_misc, Int)                                                                                               \
    X(history_stamptiles, Int)                                                                                         \
    X(history_allnamtiles, Int)                                                                                        \
    X(history_allchrtiles, Int)                                                                                        \
    X(history_stampsdimensions, Int)                                                                                   \
    X(history_proceduralstamps, Int)                                                                                   \
    X(history_bitmapstamps, Int)                                                                                       \
    X(history_syspal, Int)                                                                                             \
    X(undolevels, Int)                                                                                                 \
    X(namtilesbuff, Int)

// The interface colours of the theme chosen at start-up.
#define QOR_COLOUR_VARIABLES(X)                                                                                        \
    X(theme, Any)                                                                                                      \
    X(c_brightestbg, Real)                                                                                             \
    X(c_brightesttext, Real)                                                                                           \
    X(c_qorclosebg, Real)                                                                                              \
    X(c_button_text, Real)                                                                                             \
    X(c_highlight, Real)                                                                                               \
    X(c_darkestbg, Real)                                                                                               \
    X(c_darkesttext, Real)                                                                                             \
    X(c_qorfarbg, Real)                                                                                                \
    X(c_qormidbg, Real)                                                                                                \
    X(c_buttonbg, Real)                                                                                                \
    X(c_tab_text, Real)                                                                                                \
    X(c_button_mouseovertxt, Real)                                                                                     \
    X(c_highlight_inverted, Real)                                                                                      \
    X(c_jello, Real)                                                                                                   \
    X(c_error, Real)                                                                                                   \
    X(statitem, Int)                                                                                                   \
    X(status_colors, Real)

// The interface's titles and its state flags, the settings requests and the crash-handling files.
#define QOR_FRAME_VARIABLES(X)                                                                                         \
    X(UITitle, Text)                                                                                                   \
    X(UITitleUnsaved, Text)                                                                                            \
    X(UITitleSaved, Text)                                                                                              \
    X(extensionsnamesize, Real)                                                                                        \
    X(bufferminimize, Bool)                                                                                            \
    X(dropdownclicked, Bool)                                                                                           \
    X(btnclicked, Bool)                                                                                                \
    X(popup, Bool)                                                                                                     \
    X(popupkilled, Bool)                                                                                               \
    X(btnsurf, Int)                                                                                                    \
    X(btncounter, Int)                                                                                                 \
    X(settingsload, Bool)                                                                                              \
    X(crashfile, Text)                                                                                                 \
    X(autosavefile, Text)

// The interface zoom and the saved window position.
#define QOR_ZOOM_VARIABLES(X)                                                                                          \
    X(idewidth, Real)                                                                                                  \
    X(ideheight, Real)                                                                                                 \
    X(zoom, Real)                                                                                                      \
    X(zoommax, Real)                                                                                                   \
    X(idex, Real)                                                                                                      \
    X(idey, Real)

// The preferences the file keeps besides those above (a folder is its text or -1 for none), the
// dialogs' fallback folder, and the Game End question's state.
#define QOR_PREFERENCE_VARIABLES(X)                                                                                    \
    X(lastnsffolder, Any)                                                                                              \
    X(lastchrfolder, Any)                                                                                              \
    X(lastdatfolder, Any)                                                                                              \
    X(lastpalfolder, Any)                                                                                              \
    X(lastnamfolder, Any)                                                                                              \
    X(lastppufolder, Any)                                                                                              \
    X(lastoamfolder, Any)                                                                                              \
    X(lastqorfolder, Any)                                                                                              \
    X(showgrid, Real)                                                                                                  \
    X(indexpalextensions, Text)                                                                                        \
    X(nespalextensions, Text)                                                                                          \
    X(oamdumpextensions, Text)                                                                                         \
    X(lastromfolder, Any)                                                                                              \
    X(lastscreenshotfolder, Any)                                                                                       \
    X(lastca65folder, Any)                                                                                             \
    X(lastreffolder, Any)                                                                                              \
    X(errorreport, Real)                                                                                               \
    X(defaultnolastfolder, Text)                                                                                       \
    X(done, Bool)                                                                                                      \
    X(rep, Bool)

// The OAM editor's own: the flicker's turn of the drawing order (0-31) and the sprite-grid cells that
// the last rebuild wrote.
#define QOR_OAM_VARIABLES(X)                                                                                           \
    X(flickerphase, Int, 0)                                                                                            \
    X(spritesgridcells, Array)

// The window, its surface and placement, the views' scroll and limits, the view areas the grids
// read, the overlay images and the exit's confirmation.
#define QOR_WINDOW_VARIABLES(X)                                                                                        \
    X(virtualappsurf, Int)                                                                                             \
    X(dualmonitorx, Real)                                                                                              \
    X(dualmonitory, Real)                                                                                              \
    X(offsetx, Real)                                                                                                   \
    X(offsety, Real)                                                                                                   \
    X(handleright, Real)                                                                                               \
    X(mousecur, Real)                                                                                                  \
    X(teststr, Text, "")                                                                                               \
    X(viewz, Real)                                                                                                     \
    X(viewchrz, Real)                                                                                                  \
    X(viewxsub, Real)                                                                                                  \
    X(viewysub, Real)                                                                                                  \
    X(viewchrxsub, Real)                                                                                               \
    X(viewchrysub, Real)                                                                                               \
    X(viewchrx, Real)                                                                                                  \
    X(viewchry, Real)                                                                                                  \
    X(viewpixelx, Real, 0)                                                                                             \
    X(viewpixely, Real, 0)                                                                                             \
    X(viewxmax, Array)                                                                                                 \
    X(viewymax, Array)                                                                                                 \
    X(viewchrmax, Array)                                                                                               \
    X(nam_area_x, Real)                                                                                                \
    X(nam_area_y, Real)                                                                                                \
    X(nam_area_w, Real)                                                                                                \
    X(nam_area_h, Real)                                                                                                \
    X(nam_area_r, Real)                                                                                                \
    X(nam_area_d, Real)                                                                                                \
    X(chr_area_x, Real)                                                                                                \
    X(chr_area_y, Real)                                                                                                \
    X(chr_area_w, Real)                                                                                                \
    X(chr_area_h, Real)                                                                                                \
    X(spr_overscan, Any, -1)                                                                                           \
    X(spr_overscan_reflection, Any, -1)                                                                                \
    X(spr_dotmask, Int, -1)                                                                                            \
    X(spr_overscan_new, Int)                                                                                           \
    X(spr_overscan_old, Int)                                                                                           \
    X(spr_overscan_reflection_new, Int)                                                                                \
    X(spr_overscan_reflection_old, Int)                                                                                \
    X(overscan_new_file, Text)                                                                                         \
    X(overscan_new_file_user, Text)                                                                                    \
    X(overscan_old_file, Text)                                                                                         \
    X(overscan_old_file_user, Text)                                                                                    \
    X(overscan_reflection_new_file, Text)                                                                              \
    X(overscan_reflection_new_file_user, Text)                                                                         \
    X(overscan_reflection_old_file, Text)                                                                              \
    X(overscan_reflection_old_file_user, Text)                                                                         \
    X(dotmask_file, Text)                                                                                              \
    X(dotmask_file_user, Text)

// The palettes: the system palette in use and the shaders' colour table.
#define QOR_PALETTE_VARIABLES(X)                                                                                       \
    X(nespalette, Array)                                                                                               \
    X(bothpalsrgba, Array)

// The asset libraries: one list id per library kind and the three slot lists (-1 without a list),
// the slot counts and labels, and the metatile sets.
#define QOR_LIBRARY_VARIABLES(X)                                                                                       \
    X(library_nams, Int)                                                                                               \
    X(library_oams, Int)                                                                                               \
    X(library_chrs, Int)                                                                                               \
    X(library_dats, Int)                                                                                               \
    X(library_mtts, Int)                                                                                               \
    X(library_maps, Int)                                                                                               \
    X(library_mtss, Int)                                                                                               \
    X(library_anis, Int)                                                                                               \
    X(library_objs, Int)                                                                                               \
    X(library_cuts, Int)                                                                                               \
    X(library_scrs, Int)                                                                                               \
    X(slots_chrs, Int)                                                                                                 \
    X(slots_dats, Int)                                                                                                 \
    X(slots_mtts, Int)                                                                                                 \
    X(slots_chrs_size, Int)                                                                                            \
    X(slots_dats_size, Int)                                                                                            \
    X(slots_mtts_size, Int)                                                                                            \
    X(slots_chrs_names, Array)                                                                                         \
    X(slots_dats_names, Array)                                                                                         \
    X(assets_mtts, Array)                                                                                              \
    X(selected_mtt, Int)

// The interface's data set at start-up: the button style records and their table, the module tabs,
// the menus, the window-handle and input-box tables, the popups' texts, the debug names, the
// confirmation's default script and the panels' button and switch definitions.
#define QOR_RECORD_VARIABLE(X, Name, ...) X(Name, Array)
// Takes whatever arguments it is given and expands to nothing. QOR_BUTTON_DEFINITIONS wants one
// macro for each of four sorts of entry; passing this one first means that entries of the first
// sort declare no variable, while those of the other three become arrays through
// QOR_RECORD_VARIABLE. That macro keeps the entry's name and drops the columns after it: an entry
// handed over as (X, name, 1, 2) becomes X(name, Array). Both are variadic, so a table can gain a
// column without a change here.
#define QOR_NO_VARIABLE(...)
// The first and last parts come from the button tables, so a style added to its table, or a
// definition of a sort that is passed on, becomes a variable of the controller with no edit here.
// X travels through the tables as an extra argument, since QOR_RECORD_VARIABLE has no other way to
// learn which macro the current expansion is for. The names in those tables land in the same class
// as the ones written out here and in the other groups, so a new style or definition must not take
// a name that is already used, such as btns or tab_texts.
#define QOR_UI_DATA_VARIABLES(X)                                                                                       \
    QOR_BUTTON_STYLES(QOR_RECORD_VARIABLE, X)                                                                          \
    X(btns, Array)                                                                                                     \
    X(tab_texts, Array)                                                                                                \
    X(tab_scripts, Array)                                                                                              \
    X(tab_tooltips, Array)                                                                                             \
    X(tab_available, Array)                                                                                            \
    X(dropd_texts, Array)                                                                                              \
    X(dropd_content, Array)                                                                                            \
    X(handle_texts, Array)                                                                                             \
    X(handle_scripts, Array)                                                                                           \
    X(inputbox_scripts, Array)                                                                                         \
    X(inputbox_maxchars, Array)                                                                                        \
    X(btn_confirm_text, Array)                                                                                         \
    X(contextnames, Array)                                                                                             \
    X(wherenames, Array)                                                                                               \
    X(confirmscr, Any)                                                                                                 \
    QOR_BUTTON_DEFINITIONS(QOR_NO_VARIABLE, QOR_RECORD_VARIABLE, QOR_RECORD_VARIABLE, QOR_RECORD_VARIABLE, X)

// The CHR clean-up popup's page switch descriptor, rebuilt each time the popup opens: [style, toggle
// script, caption of state 0, 1, 2].
#define QOR_CLEANUP_VARIABLES(X) X(btn_cleanchrtoggle, Array)

// The input boxes' shared state: each live box's text by its number, and what the next box is made
// with (position, size, text, parent, type); the focus flag the hotkeys read.
#define QOR_INPUT_BOX_VARIABLES(X)                                                                                     \
    X(keybstrings, Array)                                                                                              \
    X(inputbox_x, Real)                                                                                                \
    X(inputbox_y, Real)                                                                                                \
    X(inputbox_w, Real)                                                                                                \
    X(inputbox_h, Real)                                                                                                \
    X(defaultinputbox_text, Text)                                                                                      \
    X(inputbox_text, Text)                                                                                             \
    X(inputbox_parent, Any)                                                                                            \
    X(inputbox_type, Int)                                                                                              \
    X(inputbox_active, Bool)

// The toolbar tools' tooltips, by tool index (-1: none).
#define QOR_TOOLTIP_VARIABLES(X) X(toolstooltips, Array, krl::Value::Array())

// A group counts only if it is named here: entries in a group left out of this list get no
// variable and no accessors. The groups share one class, so a name may stand in just one of them.
// X must accept entries with two arguments as well as three, which calls for a variadic macro. A
// start value has to reach X as a single argument, so its commas need round brackets about them:
// krl::Value::Array({-1, -1}) is one argument, whereas a bare {-1, -1} would be split in two, as
// braces don't protect commas. QOR_LAYOUT_METRICS is the one group that comes whole from the
// layout header.
#define QOR_CONTROLLER_VARIABLES(X)                                                                                    \
    QOR_CHAIN_VARIABLES(X)                                                                                             \
    QOR_LOG_VARIABLES(X)                                                                                               \
    QOR_DEFAULT_VARIABLES_1(X)                                                                                         \
    QOR_DEFAULT_VARIABLES_2(X)                                                                                         \
    QOR_DEFAULT_VARIABLES_3(X)                                                                                         \
    QOR_DEFAULT_VARIABLES_4(X)                                                                                         \
    QOR_ADDRESS_VARIABLES(X)                                                                                           \
    QOR_DOCUMENT_VARIABLES(X)                                                                                          \
    QOR_PROJECT_VARIABLES(X)                                                                                           \
    QOR_REGISTER_VARIABLES(X)                                                                                          \
    QOR_HISTORY_VARIABLES(X)                                                                                           \
    QOR_COLOUR_VARIABLES(X)                                                                                            \
    QOR_FRAME_VARIABLES(X)                                                                                             \
    QOR_ZOOM_VARIABLES(X)                                                                                              \
    QOR_PREFERENCE_VARIABLES(X)                                                                                        \
    QOR_OAM_VARIABLES(X)                                                                                               \
    QOR_PALETTE_VARIABLES(X)                                                                                           \
    QOR_LIBRARY_VARIABLES(X)                                                                                           \
    QOR_LAYOUT_METRICS(X)                                                                                              \
    QOR_WINDOW_VARIABLES(X)                                                                                            \
    QOR_UI_DATA_VARIABLES(X)                                                                                           \
    QOR_CLEANUP_VARIABLES(X)                                                                                           \
    QOR_INPUT_BOX_VARIABLES(X) \
    QOR_TOOLTIP_VARIABLES(X)

// The list is passed by name, without an X, so that the macro can apply it to entry macros of its
// own. The group macros are expanded at this point, not where they are defined, so each of them,
// with the tables they draw on, must be defined above this line. An entry's name becomes part of
// C++ identifiers, which is why a keyword can't stand in a list as it is. Its kind settles the
// type that the accessors work with, so changing a kind, say from Real to Int, affects each script
// that reads or sets the variable, even though the entry's name stays the same.
KRL_CONTROLLER(QorController, QOR_CONTROLLER_VARIABLES)

// The controller object's one instance, by its name in the game data.
inline QorController g{"g"};
