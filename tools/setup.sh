# Shared by ./run, ./test and bench/run, which source it with $root set to the repository.

# install_packages [JOB]: those of packages.txt that are missing, with the ones marked for that job.
install_packages() {
    local installed missing sudo=
    installed=$(dpkg-query --show --showformat '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    missing=$(awk -v job="${1-}" '/^[^#]/ && (NF == 1 || $2 == job) { print $1 }' "$root/packages.txt" |
        grep -vxF "$installed" | xargs) || true
    [ -n "$missing" ] || return 0
    echo "Installing missing packages: $missing" >&2
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq >&2
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2
}

# build FOLDER SANITIZER TARGET
build() {
    install_packages "$2"
    [ -f "$1/build.ninja" ] || cmake -S "$root" -B "$1" -G Ninja -DZEMBRAK_SANITIZE="$2" --log-level=WARNING >&2
    cmake --build "$1" --target "$3" | sed '/^ninja: no work to do/d; /Re-checking globbed/d' >&2
}
