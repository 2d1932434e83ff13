# Sourced by deps.sh with $work (the unpacked sources), $prefix (where the
# libraries go), $here, $triple and the functions src and log: how each library is
# built for Windows, and the licence texts that go with them. The cache key
# covers this file, so a change here builds the libraries again.
export ZOT_WINDOWS_PREFIX="$prefix"
cmake_lib() {  # name source-dir cmake-options...
    name=$1 dir=$2
    shift 2
    log "building $name"
    nice cmake -S "$dir" -B "$work/build-$name" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="-O2 -static-libgcc" -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc" "$@" \
        >"$work/build-$name.log" 2>&1 &&
        nice cmake --build "$work/build-$name" >>"$work/build-$name.log" 2>&1 &&
        cmake --install "$work/build-$name" >>"$work/build-$name.log" 2>&1 ||
        { tail -n 40 "$work/build-$name.log" >&2; log "$name failed"; exit 1; }
}

# zlib: the static library, straight from its sources.
log "building zlib"
z=$(src zlib)
mkdir -p "$work/build-zlib"
(cd "$work/build-zlib" &&
    for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
        uncompr zutil; do nice $triple-gcc-posix -O2 -c "$z/$c.c" -o $c.o || exit 1; done &&
    $triple-ar rcs "$z/libz.a" ./*.o) >"$work/build-zlib.log" 2>&1 || { cat "$work/build-zlib.log" >&2; exit 1; }
mkdir -p "$prefix/include" "$prefix/lib"
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
cp "$z/libz.a" "$prefix/lib/"
# libpng's pkg-config file asks for zlib's.
mkdir -p "$prefix/lib/pkgconfig"
cat >"$prefix/lib/pkgconfig/zlib.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: $(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$z/zlib.h")
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
PC

cmake_lib libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_lib freetype "$(src freetype)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib SDL2 "$(src libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF
cmake_lib SDL2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF
cmake_lib SDL2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_lib SDL2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_NATIVE=ON -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF \
    -DSDL2MIXER_MIDI_TIMIDITY=OFF

# The licence of every library that ends up in the package.
mkdir -p "$prefix/licenses"
cp "$(src libsdl2)/LICENSE.txt" "$prefix/licenses/SDL2.txt"
cp "$(src libsdl2-image)/LICENSE.txt" "$prefix/licenses/SDL2_image.txt"
cp "$(src libsdl2-ttf)/LICENSE.txt" "$prefix/licenses/SDL2_ttf.txt"
cp "$(src libsdl2-mixer)/LICENSE.txt" "$prefix/licenses/SDL2_mixer.txt"
cp "$(src libpng1.6)/LICENSE" "$prefix/licenses/libpng.txt"
cp "$(src freetype)/docs/FTL.TXT" "$prefix/licenses/FreeType.txt"
sed -n '/Copyright notice:/,$p' "$(src zlib)/README" >"$prefix/licenses/zlib.txt"
[ -s "$prefix/licenses/zlib.txt" ] || cp "$(src zlib)/README" "$prefix/licenses/zlib.txt"
