#!/usr/bin/env bash
# Tests of the workspace wrapper script (.zentik/tools/zentik).
# Usage: WrapperScript.test.sh <wrapper script>
# Every run starts from an empty environment with its own HOME and a PATH of stub programs only.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 <wrapper script>" >&2
  exit 2
fi
wrapper_source="$(readlink -f -- "$1")"

tmp="$(mktemp -d)"
trap 'rm -rf -- "$tmp"' EXIT
failures=0
checks=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The programs the wrapper and the stubs need, and nothing else: no real `zentik` can leak in.
sysbin="$tmp/sysbin"
mkdir -p "$sysbin"
for program in bash env readlink; do
  ln -s "$(command -v "$program")" "$sysbin/$program"
done

# A workspace whose path has a space in it.
workspace="$tmp/my work/Deck"
tools="$workspace/.zentik/tools"
mkdir -p "$tools"
cp -- "$wrapper_source" "$tools/zentik"
chmod 0755 "$tools/zentik"
home="$tmp/home"
mkdir -p "$home"

# make_stub <path> <name> [status]: a tool that prints its name, records its arguments NUL-separated in
# $tmp/<name>.args and exits with the status given (0 by default).
make_stub() {
  mkdir -p "$(dirname -- "$1")"
  cat >"$1" <<EOF
#!/usr/bin/env bash
printf '%s\0' "\$@" > '$tmp/$2.args'
echo '$2'
exit ${3:-0}
EOF
  chmod 0755 "$1"
}

# Every bash started by a run (the wrapper and the stubs) notes its script path in $tmp/starts.
printf 'printf "%%s\\n" "$0" >> %q\n' "$tmp/starts" >"$tmp/note-start.sh"

# run <folder> <command> [args...]: runs with an empty environment plus the VAR=value words in the array
# `environment`; sets `status` and leaves standard output and error in $tmp/out and $tmp/err.
environment=()
run() {
  local folder="$1"
  folder_of_run="$1"
  shift
  rm -f -- "$tmp"/*.args "$tmp/starts"
  set +e
  (cd -- "$folder" && timeout 20 env -i HOME="$home" BASH_ENV="$tmp/note-start.sh" "${environment[@]}" "$@") \
    >"$tmp/out" 2>"$tmp/err"
  status=$?
  set -e
}

# expect_single_start <description>: the wrapper ran once, it did not start itself again.
expect_single_start() {
  local starts=0 started
  checks=$((checks + 1))
  while IFS= read -r started; do
    if [ "$(cd -- "$folder_of_run" && readlink -f -- "$started")" = "$(readlink -f -- "$tools/zentik")" ]; then
      starts=$((starts + 1))
    fi
  done <"$tmp/starts"
  [ "$starts" -eq 1 ] || fail "$1: the wrapper started $starts times"
}

# expect <description> <expected status> <expected standard output>
expect() {
  checks=$((checks + 1))
  if [ "$status" -ne "$2" ]; then
    fail "$1: status $status, expected $2 (stderr: $(head -c 300 "$tmp/err"))"
  fi
  if ! printf '%s' "$3" | cmp -s - "$tmp/out"; then
    fail "$1: standard output '$(head -c 300 "$tmp/out")', expected '$3'"
  fi
}

# expect_arguments <description> <stub name> [args...]: the stub received exactly these arguments.
expect_arguments() {
  local description="$1" name="$2"
  shift 2
  checks=$((checks + 1))
  if [ ! -f "$tmp/$name.args" ]; then
    fail "$description: $name was not called"
  elif ! printf '%s\0' "$@" | cmp -s - "$tmp/$name.args"; then
    fail "$description: $name received '$(tr '\0' '|' <"$tmp/$name.args")'"
  fi
}

# --- No tool anywhere: five lines on standard error, status 127. ---
fixed_tool_present=false
for location in /usr/local/bin/zentik /home/linuxbrew/.linuxbrew/bin/zentik; do
  if [ -f "$location" ] && [ -x "$location" ]; then
    fixed_tool_present=true
  fi
done
if $fixed_tool_present; then
  echo "SKIP: a zentik in a fixed system location makes the no-tool case impossible here"
else
  environment=(PATH="$sysbin")
  run "$workspace" ./.zentik/tools/zentik validate --all .
  expect "no tool" 127 ""
  printf '%s\n' \
    'Zentik CLI is not available.' \
    '' \
    'Open Zentik so it can install the CLI automatically, or set ZENTIK_CLI to the official `zentik` executable.' \
    'Do not edit .zentik files directly with jq, node, Python, cp, or ad hoc JSON rewrites.' \
    'Read-only validation fallback: node .zentik/tools/zentik-lint.mjs --all' >"$tmp/expected-err"
  checks=$((checks + 1))
  cmp -s "$tmp/expected-err" "$tmp/err" || fail "no tool: standard error was '$(cat "$tmp/err")'"

  # An empty or unusable ZENTIK_CLI changes nothing.
  mkdir -p "$tmp/not-a-tool"
  for value in "" "$tmp/missing" "$tmp/not-a-tool"; do
    environment=(PATH="$sysbin" ZENTIK_CLI="$value")
    run "$workspace" ./.zentik/tools/zentik
    expect "no tool, ZENTIK_CLI='$value'" 127 ""
  done
fi

# --- ZENTIK_CLI wins and receives the exact arguments; its status is the wrapper's. ---
make_stub "$tmp/cli/zentik-cli" cli 7
make_stub "$tmp/pathbin/zentik" path
environment=(PATH="$tmp/pathbin:$sysbin" ZENTIK_CLI="$tmp/cli/zentik-cli")
run "$workspace" ./.zentik/tools/zentik patch apply --message "two words" "" -- --json "*"
expect "ZENTIK_CLI" 7 "cli
"
expect_arguments "ZENTIK_CLI" cli patch apply --message "two words" "" -- --json "*"

run "$workspace" ./.zentik/tools/zentik
expect "ZENTIK_CLI without arguments" 7 "cli
"
expect_arguments "ZENTIK_CLI without arguments" cli

# --- An empty, non-executable or folder ZENTIK_CLI is passed over for the PATH tool. ---
printf '#!/usr/bin/env bash\necho never\n' >"$tmp/plain-file"
chmod 0644 "$tmp/plain-file"
for value in "" "$tmp/plain-file" "$tmp/cli"; do
  environment=(PATH="$tmp/pathbin:$sysbin" ZENTIK_CLI="$value")
  run "$workspace" ./.zentik/tools/zentik --version
  expect "ZENTIK_CLI='$value' passed over" 0 "path
"
  expect_arguments "ZENTIK_CLI='$value' passed over" path --version
done

# --- Without ZENTIK_CLI, the first zentik on the PATH. ---
environment=(PATH="$tmp/pathbin:$sysbin")
run "$workspace" "$tools/zentik" comments list --document "My Deck.zentik" --json
expect "PATH tool" 0 "path
"
expect_arguments "PATH tool" path comments list --document "My Deck.zentik" --json

# --- $HOME/.local/bin/zentik after the PATH. ---
make_stub "$home/.local/bin/zentik" home
environment=(PATH="$sysbin")
run "$workspace" ./.zentik/tools/zentik validate "a b.zentik"
expect "home tool" 0 "home
"
expect_arguments "home tool" home validate "a b.zentik"

# --- The wrapper's own folder on the PATH: never calls itself, whichever way it is started. ---
mkdir -p "$tmp/links"
ln -s "$tools/zentik" "$tmp/links/zentik"
environment=(PATH="$tools:$sysbin")
run "$workspace" ./.zentik/tools/zentik --version
expect "own folder on PATH, relative start" 0 "home
"
expect_single_start "own folder on PATH, relative start"
expect_arguments "own folder on PATH, relative start" home --version
run "$tmp" "$tools/zentik" --version
expect "own folder on PATH, absolute start" 0 "home
"
expect_single_start "own folder on PATH, absolute start"
run "$workspace/.zentik" tools/../tools/zentik --version
expect "own folder on PATH, relative start with .." 0 "home
"
expect_single_start "own folder on PATH, relative start with .."
environment=(PATH="$tmp/links:$sysbin")
run "$tmp" zentik --version
expect "symbolic link on PATH, started by name" 0 "home
"
expect_single_start "symbolic link on PATH, started by name"
run "$tmp" "$tmp/links/zentik" --version
expect "symbolic link on PATH, started through the link" 0 "home
"
expect_single_start "symbolic link on PATH, started through the link"
environment=(PATH="$tools:$sysbin")
run "$tmp" "$tmp/links/zentik" --version
expect "own folder on PATH, started through a link elsewhere" 0 "home
"
expect_single_start "own folder on PATH, started through a link elsewhere"

# Another tool on the PATH is still used when the wrapper is not on it.
environment=(PATH="$tmp/pathbin:$tools:$sysbin")
run "$workspace" ./.zentik/tools/zentik --version
expect "PATH tool before the wrapper's folder" 0 "path
"

# --- Wrappers never start each other forever: ZENTIK_CLI naming the wrapper, a copy of it installed as the
# tool, a copy on the PATH. Each run is bounded by `timeout` (status 124 when it loops). ---
if ! $fixed_tool_present; then
  copy_home="$tmp/copy-home"
  empty_home="$tmp/empty-home"
  mkdir -p "$copy_home/.local/bin" "$tmp/copybin" "$empty_home"
  cp -- "$wrapper_source" "$copy_home/.local/bin/zentik"
  cp -- "$wrapper_source" "$tmp/copybin/zentik"
  chmod 0755 "$copy_home/.local/bin/zentik" "$tmp/copybin/zentik"
  loop_rows=(
    "ZENTIK_CLI names the wrapper|$empty_home|$sysbin|$tools/zentik"
    "a copy installed in ~/.local/bin|$copy_home|$sysbin|"
    "a copy on the PATH|$empty_home|$tmp/copybin:$sysbin|"
    "ZENTIK_CLI names a copy, the wrapper's folder on the PATH|$copy_home|$tools:$sysbin|$tmp/copybin/zentik"
  )
  for row in "${loop_rows[@]}"; do
    IFS='|' read -r name row_home row_path row_cli <<<"$row"
    home_before="$home"
    home="$row_home"
    environment=(PATH="$row_path" ZENTIK_CLI="$row_cli")
    run "$workspace" ./.zentik/tools/zentik --version
    home="$home_before"
    expect "loop: $name" 127 ""
    checks=$((checks + 1))
    cmp -s "$tmp/expected-err" "$tmp/err" || fail "loop: $name: standard error was '$(head -c 300 "$tmp/err")'"
  done

  # A tool installed behind a copy is still found: the copy passes over itself and the wrapper and runs it.
  environment=(PATH="$tools:$sysbin" ZENTIK_CLI="$tmp/copybin/zentik")
  run "$workspace" ./.zentik/tools/zentik --version
  expect "tool behind a copy" 0 "home
"
  expect_arguments "tool behind a copy" home --version
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures of $checks checks failed" >&2
  exit 1
fi
echo "all $checks checks passed"
