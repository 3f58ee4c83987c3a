#pragma once
// The definitions of the module panels' and popups' buttons and switches, by the panel that shows
// them, each held in the controller variable of its name. A button is its caption and its command
// script by name; an icon button shows the named sprite instead of a caption; a switch lists its
// state captions in order, off states marked "¨ " and on states "§ ". Every row hands `With` on to
// its row macro, so a row macro can expand to another list's entry.

#define QOR_BUTTON_DEFINITIONS(GROUP, BUTTON, ICON, SWITCH, With)                                                      \
    GROUP(With, "Asset library panel")                                                                                 \
    SWITCH(With, lib_btn_toggle, BtScrLibrariesToggle, "¨ Manage Assets", "§ Manage Assets")                           \
    BUTTON(With, lib_btn_new_asset, LibraryAdd, "Add New")                                                             \
    BUTTON(With, lib_btn_del_asset, LibraryDel, "Delete")                                                              \
    BUTTON(With, lib_btn_ren_asset, LibraryRen, "Rename")                                                              \
    BUTTON(With, lib_btn_dupli_asset, LibraryDupli, "Duplicate")                                                       \
    BUTTON(With, lib_btn_slot_asset, BtScrLibrarySlot, "Assign slot")                                                  \
    BUTTON(With, lib_btn_deslot_asset, BtScrLibraryDeSlot, "Detach slot")                                              \
    BUTTON(With, lib_btn_sizeup_asset, LibrarySizeUp, "Size Up")                                                       \
    BUTTON(With, lib_btn_sizedown_asset, LibrarySizeDown, "Size Down")                                                 \
    ICON(With, lib_btn_scrollup_asset, LibraryScrollUp, spr_lib_scrollup)                                              \
    ICON(With, lib_btn_scrolldown_asset, LibraryScrollDown, spr_lib_scrolldown)                                        \
    BUTTON(With, lib_btn_moveup_asset, LibraryMoveUp, "Move Up")                                                       \
    BUTTON(With, lib_btn_movedown_asset, LibraryMoveDown, "Move Down")                                                 \
    GROUP(With, "Nametable module and drawing-tool options")                                                           \
    SWITCH(With, nam_btn_switch, BtScrNamSwitch, "Editing NAM 0", "Editing NAM 1", "Editing NAM 2", "Editing NAM 3")   \
    SWITCH(With, nam_btn_pixeltoggle, BtScrPixelToggle, "¨ Draw Pixels", "§ Draw Pixels")                              \
    SWITCH(With, nam_btn_attrtoggle, BtScrAttrToggle, "¨ Draw Attrs", "§ Draw Attrs")                                  \
    SWITCH(With, nam_btn_freedrawtoggle, BtScrFreedrawToggle, "¨ Free Draw", "§ Free Draw")                            \
    SWITCH(With, nam_btn_autocopytoggle, BtScrAutoCopyToggle, "¨ Auto Copy", "§ Auto Copy")                            \
    SWITCH(With, nam_btn_supertiling, BtScrSuperTilingToggle, "¨ Super Tiling", "§ Super Tiling")                      \
    SWITCH(With, nam_btn_chrmappingtoggle, BtScrChrMappingToggle, "¨ Assign keys", "§ Assign keys")                    \
    SWITCH(With, nam_btn_autoplacertoggle, BtScrAutoPlacerToggle, "¨ Click Dir:OFF", "§ Click Dir: ►",                 \
        "§ Click Dir: ▼", "§ Click Dir: ◄", "§ Click Dir: ▲")                                                          \
    BUTTON(With, nam_btn_BtIncScrPensize, BtScrIncPensize, "+")                                                        \
    BUTTON(With, nam_btn_BtScrDecPensize, BtScrDecPensize, "-")                                                        \
    SWITCH(With, nam_btn_outlinetoggle, BtScrOutlineToggle, "¨ Outline", "§ Outline")                                  \
    SWITCH(With, nam_btn_fillcontiguous, BtScrFillContiguousToggle, "¨ Contiguous", "§ Contiguous")                    \
    BUTTON(With, nam_btn_randomnam, BtScrRandomNam, "Randomize NAM")                                                   \
    BUTTON(With, nam_btnclearnam, BtScrFillNam, "Fill NAM with tile")                                                  \
    BUTTON(With, nam_btnemptytile, BtScrEmptyTile, "Set empty tile")                                                   \
    SWITCH(With, bgbank_btn_switch, BtScrBgbankSwitch, "BG CHR: 0", "BG CHR: 1")                                       \
    SWITCH(With, nam_btn_overscantoggle, BtScrOverscanToggle, "¨ No Overscan", "§ Newer CRTs", "§ Older CRTs")         \
    SWITCH(With, nam_btn_namanimtoggle, BtScrToggleNamAnims, "Animate Nams", "Stop Nam Anim")                          \
    GROUP(With, "Sprite (OAM) module")                                                                                 \
    SWITCH(With, oam_btn_sprmode, BtScrSprmodeToggle, "¨ 8x16 mode", "§ 8x16 mode")                                    \
    SWITCH(With, oam_btn_sprlimit, BtScrSprLimitToggle, "¨ spr limit", "§ spr limit")                                  \
    SWITCH(With, oam_btn_flickermode, BtScrSprFlickerMode, "¨ flicker: off", "§ flicker: A")                           \
    BUTTON(With, oam_btn_randomoam, BtScrRandomOam, "Randomize OAM")                                                   \
    BUTTON(With, oam_btnclearoam, BtScrClearOam, "Clear Sprites")                                                      \
    BUTTON(With, oam_btnclearblank, BtScrClearBlankSprites, "Clear Blanks")                                            \
    BUTTON(With, oam_btnflipspritesh, BtScrFlipSpritesH, "↔ ░")                                                        \
    BUTTON(With, oam_btnflipspritesv, BtScrFlipSpritesV, "↨ ░")                                                        \
    BUTTON(With, oam_btnflipgrouph, BtScrFlipGroupH, "↔ █")                                                            \
    BUTTON(With, oam_btnflipgroupv, BtScrFlipGroupV, "↨ █")                                                            \
    BUTTON(With, oam_btnselectall, BtScrSelectAllSprites, "(De)Select All")                                            \
    BUTTON(With, oam_btnselectvisible, BtScrSelectVisibleSprites, "Select All Visible")                                \
    BUTTON(With, oam_btnselectsamepal, BtScrSelectSamePaletteSprites, "Select Same Pal")                               \
    BUTTON(With, oam_btnsendback, BtScrSetSprBack, "↓")                                                                \
    BUTTON(With, oam_btnsendfront, BtScrSetSprFront, "↑")                                                              \
    BUTTON(With, oam_btnpriorityup, BtScrSprPriorityUp, "⌠")                                                           \
    BUTTON(With, oam_btnprioritydown, BtScrSprPriorityDown, "⌡")                                                       \
    SWITCH(With, sprbank_btn_switch, BtScrSprbankSwitch, "SPR CHR: 0", "SPR CHR: 1")                                   \
    GROUP(With, "Tiles (CHR) module")                                                                                  \
    BUTTON(With, chr_btn_random, BtScrRandomCHR, "Randomize data")                                                     \
    BUTTON(With, chr_btn_fill, BtScrFillCHR, "Color fill")                                                             \
    SWITCH(With, chr_btn_freetiles, BtScrFreeTiles, "¨ Free tiles", "§ Free tiles")                                    \
    BUTTON(With, chr_btn_chrswap, BtScrCHRSwap, "Swap CHRs")                                                           \
    GROUP(With, "Metatile module")                                                                                     \
    BUTTON(With, mtt_btn_gen, BtScrMttGen, "Generate")                                                                 \
    BUTTON(With, mtt_btn_clr, BtScrMttClear, "Clear all")                                                              \
    BUTTON(With, mtt_btn_clrsel, BtScrMttClearSel, "Clear selected")                                                   \
    GROUP(With, "Display and PPU register switches")                                                                   \
    SWITCH(With, btn_drawspr, BtDrawSprSwitch, "¨ Sprites", "§ Sprites")                                               \
    SWITCH(With, btn_drawbg, BtDrawBgSwitch, "¨ Bg tiles", "§ Bg tiles")                                               \
    SWITCH(With, btn_emphgray, BtGraymodeSwitch, "¨ Grayscale", "§ Grayscale")                                         \
    SWITCH(With, btn_emphred, BtEmphRedSwitch, "¨ Red", "§ Red")                                                       \
    SWITCH(With, btn_emphgreen, BtEmphGreenSwitch, "¨ Green", "§ Green")                                               \
    SWITCH(With, btn_emphblue, BtEmphBlueSwitch, "¨ Blue", "§ Blue")                                                   \
    SWITCH(With, btn_drawleftbg, BtLeftColBgSwitch, "¨ Left Bg", "§ Left Bg")                                          \
    SWITCH(With, btn_drawleftspr, BtLeftColSprSwitch, "¨ Left Spr", "§ Left Spr")                                      \
    SWITCH(                                                                                                            \
        With, btn_basenamadr, BtNamAddr, "Nam Addr: $2000", "Nam Addr: $2400", "Nam Addr: $2800", "Nam Addr: $2C00")   \
    SWITCH(With, btn_vramaddr, BtVramAddr, "¨ VRAM inc: 1", "§ VRAM inc: 32")                                          \
    SWITCH(With, btn_sprbank, BtSprBank, "¨ Spr CHR: $0000", "§ Spr CHR: $1000")                                       \
    SWITCH(With, btn_bgbank, BtBgBank, "¨ Bg CHR: $0000", "§ Bg CHR: $1000")                                           \
    SWITCH(With, btn_spr8x16mode, BtSprSize, "¨ Spr size: 8x8", "§ Spr size: 8x16")                                    \
    SWITCH(With, btn_ppumaster, BtPPUMaster, "¨ PPU master: no", "§ PPU master: yes")                                  \
    SWITCH(With, btn_gennmi, BtGenNMI, "¨ Gen NMI: no", "§ Gen NMI: yes")                                              \
    GROUP(With, "User preferences popup")                                                                              \
    SWITCH(With, btn_blankproj, BtScrBlankOnStartup, "§ Auto load", "¨ Blank on startup")                              \
    SWITCH(With, btn_errorreport, BtScrErrorReportToggle, "§ Always ask", "§ Always send", "¨ Never send")             \
    SWITCH(With, btn_showtooltips, BtScrShowTooltips, "¨ Do not show", "§ Show tooltips")                              \
    GROUP(With, "CHR optimiser popup")                                                                                 \
    SWITCH(With, btn_cleanbgtoggle, BtCleanBgToggle, "¨ Check BG usage", "§ Check BG usage")                           \
    SWITCH(With, btn_cleansprtoggle, BtCleanSprToggle, "¨ Check SPR usage", "§ Check SPR usage")                       \
    SWITCH(With, btn_clean8x16toggle, BtClean8x16Toggle, "¨ 8x16 mode", "§ 8x16 mode")                                 \
    SWITCH(With, btn_cleanprojtoggle, BtCleanProjToggle, "¨ Project Wide", "§ Project Wide")                           \
    SWITCH(With, btn_cleanunusedtoggle, BtCleanUnusedToggle, "¨ Clear unused", "§ Clear unused")                       \
    SWITCH(With, btn_cleanunusedsorttoggle, BtCleanUnusedSortToggle, "¨ Sort used", "§ Sort used")                     \
    SWITCH(With, btn_cleanduplitoggle, BtCleanDupliToggle, "¨ Clear Duplicates", "§ Clear Duplicates")                 \
    SWITCH(With, btn_cleanselectedtoggle, BtCleanSelectedToggle, "¨ Only Selected", "§ Only Selected")
