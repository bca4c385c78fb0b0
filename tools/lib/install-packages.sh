# Sourced by the generator scripts: `install_packages WHO PACKAGE...` installs the Debian
# packages given (nothing when the list is empty), through sudo when not root, and stops with
# the list to install by hand when neither root nor sudo is there.
install_packages() {
  local who=$1
  shift
  [[ $# -gt 0 ]] || return 0
  echo "$who: installing $*"
  local sudo=()
  if [[ "$(id -u)" -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "$who: not root and no sudo; install these Debian packages: $*" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "$@"
}
