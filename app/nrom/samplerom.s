; The template cartridge of the NROM export: a program that shows the picture whose data the exporter
; writes at fixed places of this image. Those places hold data only, never code, so any value the
; exporter writes there is safe. The program reads them, sets up the PPU once and idles; the NMI
; handler (entered only when the exported PPU control value asks for it) repeats the sprite upload
; and the scroll, as a game's would.

PPUCTRL   = $2000
PPUMASK   = $2001
PPUSTATUS = $2002
OAMADDR   = $2003
PPUSCROLL = $2005
PPUADDR   = $2006
PPUDATA   = $2007
OAMDMA    = $4014
APUFRAME  = $4017
OAMPAGE   = $0200

.segment "ZEROPAGE"
source: .res 2

.segment "HEADER"
    ; Mapper 0, one 16 KB PRG bank, one 8 KB CHR bank, vertical mirroring: $2400 is nametable 1
    ; (with horizontal mirroring it would overwrite nametable 0).
    .byte "NES", $1A, $01, $01, $01, $00
    .byte 0, 0, 0, 0, 0, 0, 0, 0

.segment "ENTRY"
reset:
    sei
    cld
    jmp reset_body

.segment "NMI"
nmi:
    pha
    txa
    pha
    tya
    pha
    bit PPUSTATUS
    lda #0
    sta OAMADDR
    lda #>OAMPAGE
    sta OAMDMA
    lda scroll_x
    sta PPUSCROLL
    lda scroll_y
    sta PPUSCROLL
    lda ppu_ctrl
    sta PPUCTRL
    pla
    tay
    pla
    tax
    pla
    rti

reset_body:
    lda #$40
    sta APUFRAME
    ldx #$FF
    txs
    lda #0
    sta PPUCTRL
    sta PPUMASK
    ; The PPU takes two frames to warm up.
    bit PPUSTATUS
:   bit PPUSTATUS
    bpl :-
:   bit PPUSTATUS
    bpl :-

    ldx #0
:   lda oam_data, x
    sta OAMPAGE, x
    inx
    bne :-

    bit PPUSTATUS
    lda #$3F
    sta PPUADDR
    lda #$00
    sta PPUADDR
    ldx #0
:   lda palette, x
    sta PPUDATA
    inx
    cpx #32
    bne :-

    ; Nametables 0 and 1: eight pages from `nametables` to $2000-$27FF.
    lda #$20
    sta PPUADDR
    lda #$00
    sta PPUADDR
    lda #<nametables
    sta source
    lda #>nametables
    sta source + 1
    ldx #8
    ldy #0
:   lda (source), y
    sta PPUDATA
    iny
    bne :-
    inc source + 1
    dex
    bne :-

:   bit PPUSTATUS
    bpl :-
    lda #0
    sta OAMADDR
    lda #>OAMPAGE
    sta OAMDMA
    bit PPUSTATUS
    lda scroll_x
    sta PPUSCROLL
    lda scroll_y
    sta PPUSCROLL
    lda ppu_ctrl
    sta PPUCTRL
    lda ppu_mask
    sta PPUMASK
idle:
    jmp idle
reset_body_end:

.segment "CTRL"
ppu_ctrl: .byte $00
.segment "SCROLL"
scroll_x: .byte $00
    .res 3
scroll_y: .byte $00
.segment "MASK"
ppu_mask: .byte $1E
.segment "PALETTE"
palette: .res 32, $0F
.segment "NAMES"
nametables: .res 2048, $00
.segment "LABEL"
    .res 64, $20
.segment "OAMDATA"
oam_data: .res 256, $FF
.segment "VECTORS"
    .word nmi, reset, nmi
.segment "CHARS"
    .res $2000, $00

; The exporter writes at these addresses; the program must lie where they say.
.assert reset = $C010, error, "RESET must be at $C010"
.assert nmi = $C090, error, "NMI and IRQ must be at $C090"
.assert reset_body_end <= ppu_ctrl, error, "the program runs into the PPU control byte"
.assert ppu_ctrl = $C1BF, error, "the PPU control byte must be at $C1BF"
.assert scroll_x = $C1DB, error, "the X scroll byte must be at $C1DB"
.assert scroll_y = $C1DF, error, "the Y scroll byte must be at $C1DF"
.assert ppu_mask = $C23B, error, "the PPU mask byte must be at $C23B"
.assert palette = $C2A0, error, "the palette must be at $C2A0"
.assert nametables = $C2D0, error, "the nametables must be at $C2D0"
.assert oam_data = $D2D0, error, "the sprites must be at $D2D0"
