#!/bin/sh
# Fills fuzz/corpus/<harness>/ with seeds taken from the game's own content:
# small members of a built data folder, as the readers meet them.
#   fuzz/make_corpus.sh BUILD_DIR     (BUILD_DIR holds data/ and the stuff tool)
set -eu
build=$1
data=$build/data
stuff=$build/stuff
here=$(cd "$(dirname "$0")" && pwd)
corpus=$here/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

take() {  # archive member harness [prefix-bytes-as-printf-escapes]
    mkdir -p "$corpus/$3"
    "$stuff" extract "$data/$1" "$2" "$work/member"
    printf "${4:-}" >"$corpus/$3/$2"
    cat "$work/member" >>"$corpus/$3/$2"
}
levels=maps_n_levels_n_junk.stuff
rm -rf "$corpus"
mkdir -p "$corpus"

# Archives: the level archive whole, and a small one of a frame set, a
# picture and a sound.
mkdir -p "$corpus/stuff_fuzz" "$work/small"
cp "$data/$levels" "$corpus/stuff_fuzz/levels.stuff"
for m in gem.vsp; do "$stuff" extract "$data/graphics.stuff" $m "$work/small/$m"; done
"$stuff" extract "$data/title.stuff" tavf00.pcx "$work/small/tavf00.pcx"
"$stuff" extract "$data/sounds.stuff" blip.wav "$work/small/blip.wav"
"$stuff" pack "$corpus/stuff_fuzz/small.stuff" "$work/small"

# Frame sets and pictures.
for m in bullets.vsp gem.vsp beer_i.vsp bard.vsp; do take graphics.stuff $m image_fuzz; done
take title.stuff tavf00.pcx image_fuzz

# Sounds and music.
take sounds.stuff blip.wav audio_fuzz
mkdir -p "$corpus/midi_fuzz"
for m in cave end house; do
    cp "$data/music/$m.mid" "$corpus/audio_fuzz/$m.mid"
    cp "$data/music/$m.mid" "$corpus/midi_fuzz/$m.mid"
done

# Maps, a tile set cut to its first three tiles, level scripts.
for m in bramwick.map inn.map hollow.map bramwick.lvl init.lvl; do take $levels $m world_fuzz; done
python3 - "$data/bhouse.Tiles" "$corpus/world_fuzz/bhouse3.Tiles" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
pos = 0
for _ in range(3):
    pos += 4 + 1 + 1
    n = struct.unpack_from('<i', data, pos)[0]
    pos += 4 + 2 * n + 1
    w, h = struct.unpack_from('<ii', data, pos)
    pos += 8 + 2 * w * h
open(sys.argv[2], 'wb').write(data[:pos])
PY

# Level scripts for the builders, on the harness's own map "m" and without a
# tile set so that they become current; talk files (two bytes of width and
# place first), game.cfg.
for m in bramwick.lvl eastfield.lvl hollow.lvl inn.lvl init.lvl; do
    take $levels $m level_fuzz
    sed -i -e "s/^map = .*/map = 'm'/" -e '/^tileset = /d' "$corpus/level_fuzz/$m"
done
for m in bramwick.talk inn.talk; do take $levels $m talk_fuzz '\200\030'; done
take $levels game.cfg config_fuzz

# Input scripts: the README's example and the start of a soak script.
mkdir -p "$corpus/input_script_fuzz"
grep -E '^[0-9]+ [a-z]+' "$here/../README.md" >"$corpus/input_script_fuzz/readme.txt"
"$build/soakgen" --levels "$data" 1 2000 >"$corpus/input_script_fuzz/soak.txt"

# The colour table (under another name: the build's own table is not kept).
mkdir -p "$corpus/color_table_fuzz"
cp "$data/Color16.Tbl" "$corpus/color_table_fuzz/color16.table"

# Monster definitions and lists.
mkdir -p "$corpus/monster_fuzz"
cp "$data"/Monsters/*.monster "$data"/Monsters/*.mst "$corpus/monster_fuzz/"
mkdir -p "$corpus/monster_file_fuzz"
cp "$corpus"/monster_fuzz/* "$corpus/monster_file_fuzz/"

# The kept game: the README's example.
mkdir -p "$corpus/kept_game_fuzz"
sed -n '/^zot2 kept game 1$/,/^end$/p' "$here/../README.md" >"$corpus/kept_game_fuzz/readme.txt"
