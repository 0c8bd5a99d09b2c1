#!/usr/bin/env bash
# fetch-source.sh CACHE PACKAGE [VERSION]
# Unpacks Debian's source package PACKAGE into CACHE/src/ and prints its folder, at VERSION
# where the archive still holds it (its newest otherwise, with a warning; no VERSION: the
# newest). The package is fetched through a private apt configuration under CACHE/apt: the
# source entries of the system's own suites, with their own lists and cache, so the system's
# apt configuration is never touched and no root is needed. CACHE/src/PACKAGE.version records
# the version asked for: a package already unpacked at it is not fetched again, one unpacked at
# another is replaced. The lists are read from the archive once and again only when the version
# asked for is not in them. Runs at the same time on one CACHE wait for each other.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: fetch-source.sh CACHE PACKAGE [VERSION]" >&2
  exit 2
fi
cache=$1 package=$2 version=${3:-}
src=$cache/src
apt_dir=$cache/apt
for tool in apt-get dpkg-source flock; do
  command -v "$tool" > /dev/null ||
    { echo "fetch-source: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
mkdir -p "$src" "$apt_dir"
exec 8> "$cache/.fetch-lock"
flock 8

unpacked() {
  find "$src" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | sort | head -n 1
}
stamp=$src/$package.version
asked=${version:-newest}
found=$(unpacked)
if [ -n "$found" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$asked" ]; then
  echo "$found"
  exit 0
fi

apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache=$apt_dir/cache"
          -o "Debug::NoLocking=1")
# apt's own download user cannot reach a cache in root's home: root downloads, without a warning.
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o "APT::Sandbox::User=root")
updated_now=""
update_lists() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local codename keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  cat > "$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main
SOURCES
  apt-get "${apt_opts[@]}" update -qq
  touch "$apt_dir/lists/.updated"
  updated_now=1
}
log=$src/$package.log
# get SPEC: apt-get source of "package" or "package=version" into src/.
get() {
  (cd "$src" && apt-get "${apt_opts[@]}" source -qq "$1") > "$log" 2>&1
}

# What an earlier version left behind goes first.
rm -rf "$src/$package"-[0-9]* "$src/${package}"_* "$stamp"
[ -f "$apt_dir/lists/.updated" ] || update_lists
spec=$package${version:+=$version}
fetch() {
  get "$spec" && return
  # Lists read before the version reached the archive lack it.
  if [ -z "$updated_now" ]; then
    update_lists
    get "$spec" && return
  fi
  if [ -n "$version" ]; then
    echo "fetch-source: $package $version is not in the archive; its newest instead" >&2
    get "$package" && return
  fi
  tail -n 20 "$log" >&2
  echo "fetch-source: apt-get source $package failed" >&2
  exit 1
}
fetch
found=$(unpacked)
[ -n "$found" ] || { echo "fetch-source: apt-get source $package unpacked no $package-* folder" >&2; exit 1; }
echo "$asked" > "$stamp"
echo "fetch-source: $(basename "$found") unpacked in $src" >&2
echo "$found"
