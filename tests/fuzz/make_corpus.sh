#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets in corpus/<target>/: settings
# files written here, and pictures from the picture fixtures' script plus a
# few variants only the fuzzers need (1 x 1 pictures, transparency, run-length
# bitmaps, GIF disposal). Same bytes on every run. Files named regress-* are
# past findings and are left alone. Run from anywhere; writes next to itself.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
command -v convert >/dev/null || { echo "make_corpus: ImageMagick's convert is missing" >&2; exit 1; }
export SOURCE_DATE_EPOCH=0

# bytes HEX...: writes the bytes spelled in hex ("42 4d ..." or "424d...").
bytes() {
  local hex="$*"
  hex=${hex// /}
  printf '%b' "$(sed 's/../\\x&/g' <<<"$hex")"
}

# ------------------------------------------------------------------ settings

settings=corpus/settings
mkdir -p "$settings"

# The file as the program writes it on the first run.
cat >"$settings/window.xml" <<'EOF'
<?xml version="1.0" encoding="utf-8"?>
<root>
	<Config>
		<Cursor Type="9">5</Cursor>
		<Splash Type="9">2</Splash>
		<Picture Type="10"></Picture>
		<Size Type="9">1</Size>
		<First Type="2">0</First>
		<WavFile Type="10"></WavFile>
		<Wav Type="9">0</Wav>
	</Config>
</root>
EOF

# Every type mark with texts of its own kind, and some of the wrong kind.
cat >"$settings/types.xml" <<'EOF'
<?xml version="1.0" encoding="utf-8"?>
<root>
	<Values>
		<Bin Type="1">00,01,7F,80,FF,0A,
0B</Bin>
		<BoolTrue Type="2">-1</BoolTrue>
		<BoolWord Type="2">tRUE</BoolWord>
		<Money Type="3">-922337203685477.5808</Money>
		<Day Type="4">2024/02/29</Day>
		<Moment Type="5">1899/12/30 23:59:59</Moment>
		<Path Type="6">%HOME%\Pictures\%NOPE%%</Path>
		<Real Type="7">-1.5E-300</Real>
		<Big Type="8">-9223372036854775808</Big>
		<Hex Type="9">$7FFFFFFF</Hex>
		<Text Type="10">a&amp;amp;b &amp;lt;c&amp;gt; 日本語</Text>
		<Clock Type="11">12:00:00 PM</Clock>
		<NoMark>1e</NoMark>
		<BadMark Type="x9">0x10</BadMark>
		<Overflow Type="9">2147483648</Overflow>
		<Empty Type="4"></Empty>
	</Values>
</root>
EOF

# The other encodings and line breaks a hand-edited file may have.
{ bytes efbbbf; sed 's/$/\r/' "$settings/window.xml"; } >"$settings/utf8-bom-crlf.xml"
{ bytes fffe; iconv -f UTF-8 -t UTF-16LE "$settings/window.xml"; } >"$settings/utf16le.xml"
{ bytes feff; iconv -f UTF-8 -t UTF-16BE <<<'<root><設定 Type="10">値</設定></root>'; } >"$settings/utf16be.xml"

# Markup other than elements: the store keeps it but holds no values in it.
# (A file that declares entities is refused, so this one declares none.)
cat >"$settings/markup.xml" <<'EOF'
<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>
<!DOCTYPE root [ <!ELEMENT root ANY> <!ATTLIST C d CDATA "default"> ]>
<!-- before -->
<?app data?>
<root a="1" b='&quot;2&#x9;'>
	<C><![CDATA[<not markup> ]]]]><![CDATA[>]]></C>
	<Mixed>text<Inner/>tail</Mixed>
	<Config><!-- inside --><Key Type="10">&#26085;&#x672C;</Key></Config>
	<Config><Key Type="9">2</Key></Config>
	<app>element named like the instruction</app>
</root>
<!-- after -->
EOF

# Deep nesting and long names.
{
  for i in $(seq 1 40); do printf '<N%d>' "$i"; done
  printf '<Key Type="9">7</Key>'
  for i in $(seq 40 -1 1); do printf '</N%d>' "$i"; done
  echo
} >"$settings/deep.xml"
long=$(printf 'Name%.0s' $(seq 1 64))
printf '<root><%s Type="10"><%s.x Type="9">1</%s.x></%s></root>\n' "$long" "$long" "$long" "$long" >"$settings/long-names.xml"

# ------------------------------------------------------------------ settings round trip

# Writes through the store in the round-trip fuzzer's spelling (see the top
# of SettingsRoundTripFuzzer.cpp): a formats byte, then operations.
roundtrip=corpus/settings_roundtrip
mkdir -p "$roundtrip"

# Each of these prints hex for bytes.
le() { python3 -c "import struct, sys; print(struct.pack('<' + sys.argv[1], ${2}).hex())" "$1"; }
# text STRING: each character, those beyond ASCII as three bytes and runs
# of more than three as one and its repeats, then the end mark.
text() {
  python3 -c '
import sys
t = sys.argv[1]
out = b""
i = 0
while i < len(t):
    n = ord(t[i])
    out += bytes([n]) if n < 0x80 else bytes([0x80 | n >> 16, n >> 8 & 0xFF, n & 0xFF])
    run = 1
    while i + run < len(t) and t[i + run] == t[i] and run <= 255:
        run += 1
    if run > 3:
        out += bytes([0xA0, run - 1])
        i += run
    else:
        i += 1
print((out + b"\xff").hex())' "$1"
}
# Operations: open SECTION-BYTE OPTIONS, and writes to a key of the list
# (listed INDEX) or a key spelled by a text (named NAME).
open_section() { printf '00 %s %s ' "$1" "$2"; }
listed() { printf '%02x ' "$1"; }
named() { printf '80 %s ' "$(text "$1")"; }
integer() { printf '01 %s%s ' "$1" "$(le i "$2")"; }
int64() { printf '02 %s%s ' "$1" "$(le q "$2")"; }
float() { printf '03 %s%s ' "$1" "$(le d "$2")"; }
currency() { printf '04 %s%s ' "$1" "$(le q "$2")"; }
boolean() { printf '05 %s%02x ' "$1" "$2"; }
date() { printf '06 %s%s ' "$1" "$(le d "$2")"; }
date_time() { printf '07 %s%s ' "$1" "$(le d "$2")"; }
time_of_day() { printf '08 %s%s ' "$1" "$(le d "$2")"; }
string() { printf '09 %s%s ' "$1" "$(text "$2")"; }
expand_string() { printf '0a %s%s ' "$1" "$(text "$2")"; }
binary() { printf '0b %s%02x%s ' "$1" "$(($# - 1))" "$(shift; printf '%02x' "$@")"; }

# What the settings window saves (/Config is the first listed section).
bytes 00 "$(open_section 01 00)" "$(integer "$(listed 0)" 5)" "$(integer "$(named Splash)" 2)" \
  "$(string "$(listed 1)" '')" "$(integer "$(named Size)" 1)" "$(boolean "$(named First)" 0)" \
  "$(string "$(named WavFile)" '')" "$(integer "$(named Wav)" 0)" >"$roundtrip/window"

# Every type once, with ordinary values, in the default formats and in the
# ones with a decimal comma and a twelve-hour clock.
for formats in 00 01; do
  bytes "$formats" "$(open_section 01 00)" "$(integer "$(listed 2)" -42)" \
    "$(int64 "$(named Big)" -9223372036854775808)" "$(float "$(named Real)" -1234.5678)" \
    "$(float "$(named Large)" 1.5e300)" "$(float "$(named Small)" 2.5e-310)" \
    "$(currency "$(named Money)" 123456)" "$(boolean "$(named Flag)" 1)" "$(date "$(named Day)" 45351)" \
    "$(date_time "$(named Moment)" 45351.75)" "$(date_time "$(named Before)" -1.25)" \
    "$(time_of_day "$(named Clock)" 0.5)" "$(string "$(listed 3)" 'a&b <c> "d" &lt; 日本語 😀')" \
    "$(string "$(named Number)" ' 12345,678e3 ')" "$(expand_string "$(listed 4)" '%HOME%\x')" \
    "$(binary "$(listed 5)" 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16)" >"$roundtrip/types-$formats"
done

# Sections nested, opened again relative to the current one and named by a
# text; keys rewritten as other types.
bytes 00 "$(open_section 93 00)" "$(integer "$(listed 2)" 1)" "$(open_section 00 03)$(text Extra)" \
  "$(string "$(listed 2)" x)" "$(open_section 01 00)" "$(float "$(listed 2)" 0.1)" \
  "$(boolean "$(listed 2)" 1)" "$(open_section 00 00)" "$(time_of_day "$(listed 1)" 0.99999)" >"$roundtrip/sections"

# Numbers of hundreds of digits (strings are read as floats too).
zeros=$(printf '0%.0s' $(seq 1 300))
bytes 01 "$(string "$(listed 0)" "1$zeros")" "$(string "$(listed 1)" "-0,${zeros}25")" \
  "$(string "$(listed 2)" "1$zeros,5")" >"$roundtrip/long-numbers"

# Texts as XML reads them back: tabs and line breaks, blanks alone, nothing.
bytes 00 "$(string "$(listed 0)" $'\ttab\nline\r\nbreaks\r')" "$(string "$(listed 1)" '   ')" \
  "$(expand_string "$(listed 2)" '')" >"$roundtrip/white-space"

# Refused: a name that is no XML name, a name the file's reader does not
# take, a character no file holds, a date outside the years 1 to 9999.
bytes 00 "$(integer "$(named 1st)" 1)" "$(integer "$(named 𠮟)" 1)" "$(string "$(listed 1)" $'pasted\vtext')" \
  "$(date "$(listed 0)" 3e6)" >"$roundtrip/refused"

# ------------------------------------------------------------------ pictures

../pictures/fixtures/make_fixtures.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for format in jpeg png bitmap gif; do mkdir -p "corpus/picture_$format"; done
convert -size 1x1 xc:'rgb(10,200,30)' corpus/picture_jpeg/1x1.jpg
convert -size 1x1 xc:'rgba(10,200,30,0.5)' png32:corpus/picture_png/1x1.png
convert -size 1x1 xc:'rgb(10,200,30)' bmp3:corpus/picture_bitmap/1x1.bmp
convert -size 1x1 xc:'rgb(10,200,30)' corpus/picture_gif/1x1.gif

# JPEG: 4:2:0 chroma, which the decoder's scaling handles apart from 4:4:4.
convert -size 24x24 gradient:red-blue -sampling-factor 2x2 -quality 60 corpus/picture_jpeg/subsampled.jpg

# PNG: interlaced palette with transparency (tRNS), and 16-bit grey.
convert -size 9x5 xc:red -fill blue -draw 'rectangle 2,1 5,3' -transparent blue -interlace PNG \
  png8:corpus/picture_png/interlaced-trns.png
convert -size 9x5 gradient:white-black -depth 16 -colorspace Gray png:corpus/picture_png/gray16.png

# GIF: transparency and every disposal, frames with local colour tables.
convert -delay 5 -loop 0 -size 6x6 xc:red \
  -dispose Previous -page +1+1 -size 3x3 xc:none -fill blue -draw 'point 1,1' \
  -dispose Background -page +3+2 -size 3x4 xc:yellow \
  -dispose None -page +0+0 -size 2x2 xc:lime +map corpus/picture_gif/disposal.gif

# The frame sheet's GIFs: each GIF seed behind each of the four placements
# its first byte chooses.
mkdir -p corpus/frame_sheet
for gif in corpus/picture_gif/*.gif; do
  for place in 0 1 2 3; do
    { bytes "0$place"; cat "$gif"; } >"corpus/frame_sheet/$(basename "$gif" .gif)-$place.gif"
  done
done

# Bitmaps with run-length data of both kinds, written by hand since the
# encoder only makes RLE8: end of line, end of picture, a delta move, and
# absolute runs with their padding.
palette16=$(for i in $(seq 0 15); do printf '%02x%02x%02x00' $((i * 17)) $((255 - i * 17)) $((i * 8)); done)
{
  bytes 424d 8a000000 00000000 76000000                     # file header, 138 bytes, pixels at 118
  bytes 28000000 05000000 03000000 0100 0400 02000000       # 5 x 3, 4 bits, RLE4
  bytes 14000000 00000000 00000000 10000000 00000000
  bytes "$palette16"
  bytes 0512 0000 0005 345670 00 0000 0002 0100 03ff 0001   # run, line; absolute, line; delta, run, end
} >corpus/picture_bitmap/rle4.bmp
palette256=$(for i in $(seq 0 255); do printf '%02x%02x%02x00' "$i" $((255 - i)) $((i / 2)); done)
{
  bytes 424d 4a040000 00000000 36040000                     # 1098 bytes, pixels at 1078
  bytes 28000000 06000000 04000000 0100 0800 01000000       # 6 x 4, 8 bits, RLE8
  bytes 14000000 00000000 00000000 00000000 00000000
  bytes "$palette256"
  bytes 0310 0003 203040 00 0000 0002 0201 02ff 0000 0001   # run, absolute, line; delta, run, line, end
} >corpus/picture_bitmap/rle8-delta.bmp
