#!/bin/sh
# Fetches and unpacks Debian source packages without touching the system's
# APT configuration: the source entries are derived from the machine's own
# binary entries (for its own release) in a private APT folder.
#   dist/windows/apt-sources.sh APTDIR update          write the config, read the indexes
#   dist/windows/apt-sources.sh APTDIR version PKG     the newest version of PKG
#   dist/windows/apt-sources.sh APTDIR get PKG DIR [VERSION]  unpack the source (patched) below DIR
set -eu
apt=$(realpath -m "$1")
command=$2
shift 2
export APT_CONFIG="$apt/apt.conf"

update() {
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
    rm -f "$apt/sources.list.d/"*
    # deb822 files: every stanza for this release, as a source entry.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v codename="$codename" '
            function flush() {
                if (stanza != "" && !skip && (codename == "" || suites ~ "(^|[ \t])" codename "([ \t-]|$)") && stanza ~ /(^|\n)Types:[^\n]*deb/)
                    printf "%s\n", stanza
                stanza = ""; suites = ""; skip = 0
            }
            /^[ \t]*$/ { flush(); next }
            /^Types:/ { $0 = "Types: deb-src" }
            /^Suites:/ { suites = $0 }
            /^Enabled:[ \t]*no/ { skip = 1 }
            { stanza = stanza $0 "\n" }
            END { flush() }
        ' "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    # One-line files: "deb URI SUITE ..." becomes "deb-src URI SUITE ...".
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n "s/^[ \t]*deb[ \t]\(.*[ \t]$codename\([-/][^ \t]*\)\{0,1\}[ \t].*\)/deb-src \1/p" "$f" \
            >>"$apt/sources.list.d/system.list"
    done
    cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache::Archives "$apt/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Sandbox::User "root";
CONF
    apt-get -q update >"$apt/update.log" 2>&1 || { cat "$apt/update.log" >&2; exit 1; }
}

# Every version of a source package the indexes know, newest first.
versions() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -Vru; }

case "$command" in
update) update ;;
version) versions "$1" | head -1 ;;
get)
    # The version asked for; a mirror that lacks it gives the nearest it has.
    mkdir -p "$2"
    cd "$2"
    for v in ${3:-} $(versions "$1"); do
        apt-get -q source "$1=$v" >get-"$1".log 2>&1 && exit 0
    done
    cat get-"$1".log >&2
    exit 1
    ;;
*) echo "usage: $0 APTDIR update|version PKG|get PKG DIR [VERSION]" >&2; exit 2 ;;
esac
