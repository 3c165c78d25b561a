#!/usr/bin/env bash
# Runs the built `zentik` the way a coding agent does, one scenario from an empty folder to a reviewed brand,
# and checks what it prints (whole bytes, against the goldens beside this script), its exit codes, the files
# it leaves and the Git history it writes.
#   cli_acceptance.sh <path of the built zentik>
# Only bash, coreutils and git are used. Everything happens below a fresh temporary root; the user's home,
# Git configuration and repositories are never read.
set -Eeuo pipefail
export LC_ALL=C

program="$(realpath "${1:?usage: cli_acceptance.sh <zentik program>}")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
goldens="$here/golden"
fixtures="$here/fixtures"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/config" "$root/run" "$root/elsewhere"
parent="$root/ws dir é"
mkdir -p "$parent"

export HOME="$root/home"
export XDG_CONFIG_HOME="$root/config"
export GIT_CONFIG_NOSYSTEM=1
export GIT_CONFIG_GLOBAL="$root/gitconfig"
export GIT_CEILING_DIRECTORIES="$root"
export ZENTIK_CLI="$program"
# A sanitizer build reports the font library's lifelong caches as leaks unless told they are known.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../lsan-suppressions.txt:print_suppressions=0}"
# Identities that must not reach a commit: the tool names its own.
export GIT_AUTHOR_NAME="Environment Author"
cat >"$GIT_CONFIG_GLOBAL" <<'CONFIG'
[user]
	name = Someone Else
	email = someone@example.invalid
[author]
	name = Another Author
	email = author@example.invalid
[committer]
	name = Another Committer
	email = committer@example.invalid
[commit]
	gpgsign = false
CONFIG

# ---------------------------------------------------------------------------------------------------------------
# Helpers

current_step=""
# A check that stops the script outside `fail` still names where it stopped.
trap 'printf "FAILED in %s: command at line %s ended with %s\n" "$current_step" "$LINENO" "$?" >&2' ERR
step() {
  current_step="$1"
}

fail() {
  printf 'FAILED in %s: %s\n' "$current_step" "$*" >&2
  exit 1
}

# Values replaced by placeholders before output is compared with a golden: the temporary root, commit hashes,
# generated ids. Paths are registered in their plain and JSON-escaped ("\/") forms.
placeholder_values=()
placeholder_names=()
placeholder() {
  placeholder_values+=("$1")
  placeholder_names+=("$2")
}
placeholder_path() {
  placeholder "${1//\//\\/}" "$2"
  placeholder "$1" "$2"
}
placeholder_path "$root" "@ROOT@"

# The file's bytes with placeholders in place; quarantine folders and creation times become @STAMP@ and @TIME@.
normalized() {
  local content
  content="$(cat "$1"; printf x)"
  content="${content%x}"
  # Longer values first, so that a full hash is not taken for its abbreviation.
  local index
  while read -r index; do
    content="${content//"${placeholder_values[$index]}"/"${placeholder_names[$index]}"}"
  done < <(for index in "${!placeholder_values[@]}"; do
    printf '%s %s\n' "${#placeholder_values[$index]}" "$index"
  done | sort -rn | cut -d' ' -f2)
  local folder_stamp='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}-[0-9]{2}-[0-9]{2}Z(-[0-9]+)?'
  while [[ "$content" =~ $folder_stamp ]]; do
    content="${content//"${BASH_REMATCH[0]}"/@STAMP@}"
  done
  local time_stamp='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]+)?Z'
  while [[ "$content" =~ $time_stamp ]]; do
    content="${content//"${BASH_REMATCH[0]}"/@TIME@}"
  done
  printf '%s' "$content"
}

# Runs a command in a folder; its output, error and exit code are kept for `expect`.
run_in() {
  local folder="$1"
  shift
  status=0
  (cd "$folder" && "$@") >"$root/run/stdout" 2>"$root/run/stderr" || status=$?
}

# Compares one stream with what is expected: '' (nothing), golden:<name> (a golden file) or a text that is
# expected followed by one line feed.
compare_stream() {
  local stream="$1" expected="$2" actual_file="$root/run/$1"
  local expected_file="$root/run/expected-$stream"
  case "$expected" in
    '') : >"$expected_file" ;;
    golden:*) cp "$goldens/${expected#golden:}" "$expected_file" ;;
    *) printf '%s\n' "$expected" >"$expected_file" ;;
  esac
  # Expected texts written inline may name paths and hashes as they are; both sides get the placeholders.
  normalized "$expected_file" >"$root/run/wanted-$stream"
  normalized "$actual_file" >"$root/run/normalized-$stream"
  if [[ "$(cat "$root/run/wanted-$stream"; printf x)" != "$(cat "$root/run/normalized-$stream"; printf x)" ]]; then
    git --no-pager diff --no-index --text -- "$root/run/wanted-$stream" "$root/run/normalized-$stream" >&2 || true
    printf -- '--- the run wrote to stdout:\n%s\n--- and to stderr:\n%s\n' "$(cat "$root/run/stdout")" \
      "$(cat "$root/run/stderr")" >&2
    fail "$stream differs from what was expected"
  fi
}

# expect <exit code> <stdout> <stderr>, after run_in.
expect() {
  compare_stream stdout "$2"
  compare_stream stderr "$3"
  [[ "$status" == "$1" ]] || fail "exit code $status, expected $1"
}

# Everything a failed command must leave as it was: every file's bytes (Git's own folder aside), the folders,
# the commits and the working-tree status.
state_of() {
  local folder="$1"
  (
    cd "$folder"
    shopt -s globstar dotglob nullglob
    for entry in **; do
      [[ "$entry" == .git || "$entry" == .git/* || "$entry" == */.git/* ]] && continue
      if [[ -f "$entry" ]]; then
        printf '%s %s\n' "$(sha256sum <"$entry" | cut -d' ' -f1)" "$entry"
      else
        printf 'folder %s\n' "$entry"
      fi
    done
    git rev-list --all --count 2>/dev/null || true
    git status --porcelain 2>/dev/null || true
  )
}

expect_unchanged() {
  [[ "$(state_of "$1")" == "$2" ]] || fail "a failed command changed $1"
}

file_hash() {
  sha256sum <"$1" | cut -d' ' -f1
}

commit_count() {
  git -C "$1" rev-list --count HEAD
}

short_head() {
  git -C "$1" rev-parse --short HEAD
}

# Atomic writes leave no temporary siblings behind.
expect_no_leftovers() {
  local leftovers
  leftovers="$(shopt -s globstar dotglob nullglob; cd "$1" && printf '%s\n' **/.*.tmp-*)"
  [[ -z "$leftovers" ]] || fail "temporary files left in $1: $leftovers"
}

# The newest commit is by the tool, whatever the configuration and environment say.
expect_tool_identity() {
  local identity
  identity="$(git -C "$1" log -1 --format='%an <%ae>|%cn <%ce>')"
  [[ "$identity" == "Zentik <zentik@localhost>|Zentik <zentik@localhost>" ]] || fail "commit identity $identity"
}

expect_last_commit() {
  local folder="$1" message="$2" files="$3"
  [[ "$(git -C "$folder" log -1 --format=%B)" == "$message" ]] ||
    fail "commit message '$(git -C "$folder" log -1 --format=%B)', expected '$message'"
  [[ "$(git -C "$folder" show --name-only --format= HEAD)" == "$files" ]] ||
    fail "files of the last commit: $(git -C "$folder" show --name-only --format= HEAD)"
  expect_tool_identity "$folder"
}

# Only the tool's own repositories exist, and none of them stores an identity.
expect_repositories() {
  local expected="$1" found
  found="$(cd "$root" && shopt -s globstar dotglob nullglob && printf '%s\n' **/.git)"
  [[ "$found" == "$expected" ]] || fail "repositories: $found"
  local repository setting
  while IFS= read -r repository; do
    while IFS= read -r setting; do
      if [[ "$setting" =~ ^(user|author|committer)\. ]]; then
        fail "identity stored in $repository/config: $setting"
      fi
    done < <(git -C "$root/$repository/.." config --local --list)
  done <<<"$found"
}

# Width and height from a PNG's IHDR chunk.
png_size() {
  local bytes w1 w2 w3 w4 h1 h2 h3 h4
  bytes="$(od -An -tu1 -j16 -N8 "$1")"
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
  printf '%sx%s' $(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) $(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
}

expect_png() {
  local signature
  signature="$(od -An -tx1 -N8 "$1" | tr -d ' \n')"
  [[ "$signature" == "89504e470d0a1a0a" ]] || fail "$1 is not a PNG"
  [[ "$(png_size "$1")" == "$2" ]] || fail "$1 is $(png_size "$1"), expected $2"
}

# A `comments list` listing that holds the critique's comments and nothing else: each open, on the page, under a
# generated id of its own, its body the finding and the closing request. Ids are generated, so the order of the
# findings is not fixed; they are compared, sorted, with the lines of a golden.
#   expect_critique_listing <listing> <page id> <page name> <golden of finding lines>
expect_critique_listing() {
  local listing="$1" page_id="$2" page_name="$3" findings_golden="$4"
  local head_rest="[open] node $page_id target=$page_id name=\"$page_name\" exists=true page=$page_id name=\"$page_name\""
  local lines index
  mapfile -t lines <"$listing"
  ((${#lines[@]} % 4 == 0)) || fail "comments listed: $(cat "$listing")"
  local ids=() findings=()
  for ((index = 0; index < ${#lines[@]}; index += 4)); do
    [[ "${lines[index]}" =~ ^(critique-[0-9A-F]{8})\ (.*)$ && "${BASH_REMATCH[2]}" == "$head_rest" ]] ||
      fail "critique comment head: ${lines[index]}"
    ids+=("${BASH_REMATCH[1]}")
    [[ "${lines[index + 1]}" == "  Critique: "* && -z "${lines[index + 2]}" &&
      "${lines[index + 3]}" == "Please improve the design and then mark this comment as addressed." ]] ||
      fail "critique comment body under ${ids[-1]}: ${lines[*]:index+1:3}"
    findings+=("${lines[index + 1]}")
  done
  [[ "$(printf '%s\n' "${ids[@]}" | sort -u | wc -l)" == "${#ids[@]}" ]] || fail "critique comment ids repeat: ${ids[*]}"
  [[ "$(printf '%s\n' "${findings[@]}" | sort)" == "$(sort "$goldens/$findings_golden")" ]] ||
    fail "critique findings commented: $(printf '%s\n' "${findings[@]}")"
}

# Every comment author stored in a project file (the listing does not show them), one line each.
stored_authors() {
  local line
  while IFS= read -r line; do
    line="${line#"${line%%[! ]*}"}"
    if [[ "$line" =~ ^\"author\":\ \"(.*)\",?$ ]]; then
      printf '%s\n' "${BASH_REMATCH[1]}"
    fi
  done <"$1"
}

# A valid project of about 10 MB: the two-page fixture whose description is a long text. The text is streamed
# into the file, since bash substitutions on strings this long take minutes.
write_large_project() {
  local content marker='"kind": "document",'
  content="$(cat "$fixtures/two-pages.zentik")"
  {
    printf '%s"description": "' "${content%%"$marker"*}"
    { yes 'Measured notes on the grid, the type scale and the colour ramp.' 2>/dev/null || :; } |
      head -c 10000000 | tr '\n' ' '
    printf '",\n    %s%s\n' "$marker" "${content#*"$marker"}"
  } >"$1"
}

Z="$program"
workspace="$parent/Poster"
document="$workspace/poster.zentik"

# ---------------------------------------------------------------------------------------------------------------
# Scenario

dispatch_texts() {
  step "dispatch texts"
  run_in "$root" "$Z" --version
  expect 0 "zentik 0.1 guidance-v12" ''
  run_in "$root" "$Z" version extra words
  expect 0 "zentik 0.1 guidance-v12" ''
  run_in "$root" "$Z"
  expect 2 '' golden:usage.txt
  local word
  for word in help --help -h; do
    run_in "$root" "$Z" "$word"
    expect 0 golden:usage.txt ''
  done
  run_in "$root" "$Z" Validate
  expect 2 '' golden:unknown-command.txt
  run_in "$root" "$Z" brand
  expect 2 '' golden:brand-usage.txt
  run_in "$root" "$Z" brand delete
  expect 2 '' "Unknown brand command 'delete'."
}

project_create() {
  step "project create"
  run_in "$root/elsewhere" "$Z" project create --name " Poster " --dir "$parent" --json
  placeholder "$(short_head "$workspace")" "@CREATED@"
  expect 0 golden:project-create.json ''
  [[ "$(commit_count "$workspace")" == 1 ]] || fail "project create made $(commit_count "$workspace") commits"
  [[ "$(git -C "$workspace" log -1 --format=%B)" == "zentik: create project  Poster" ]] ||
    fail "creation message $(git -C "$workspace" log -1 --format=%B)"
  expect_tool_identity "$workspace"
  [[ "$(cat "$workspace/.zentik/git-managed"; printf x)" == $'Zentik manages this workspace with Git checkpoints.\nx' ]] ||
    fail "marker text"
  [[ "$(stat -c %s "$workspace/.zentik/git-managed")" == 52 ]] || fail "marker size"
  [[ "$(stat -c %a "$workspace/.zentik/tools/zentik")" == 755 ]] || fail "wrapper mode"
  [[ -z "$(git -C "$workspace" status --porcelain)" ]] || fail "project create left changes"
  expect_no_leftovers "$workspace"
  expect_repositories "ws dir é/Poster/.git"

  # A second run names the existing folder and changes nothing, the marker included.
  local before
  before="$(state_of "$workspace")"
  run_in "$root/elsewhere" "$Z" project create --name "Poster" --dir "$parent" --json
  expect 1 '' "zentik: A project already exists at '$workspace'."
  expect_unchanged "$workspace" "$before"
}

validate_through_wrapper() {
  step "validate --all through the workspace wrapper"
  run_in "$workspace" ./.zentik/tools/zentik validate --all .
  expect 0 golden:validate-all.txt ''
  # The same file named relatively from another folder.
  run_in "$parent" "$Z" validate "Poster/poster.zentik"
  expect 0 golden:validate-all.txt ''
}

comments_empty() {
  step "comments list before any comment"
  run_in "$workspace" "$Z" comments list --document poster.zentik
  expect 0 "Active comments: none." ''
  run_in "$workspace" "$Z" comments list --document poster.zentik --all
  expect 0 "Comments: none." ''
  run_in "$workspace" "$Z" comments list --document poster.zentik --json
  expect 0 "[]" ''
}

patch_validate_and_apply() {
  step "patch validate"
  cp "$fixtures/add-hero.patch.json" "$workspace/.zentik/patches/p1.json"
  git -C "$workspace" add .zentik/patches/p1.json
  git -C "$workspace" -c user.name=Tester -c user.email=tester@example.invalid commit -q -m "agent patch" -- .zentik/patches/p1.json
  local before
  before="$(state_of "$workspace")"
  run_in "$workspace" ./.zentik/tools/zentik patch validate --document poster.zentik --patch .zentik/patches/p1.json
  expect 0 "Zentik patch validation passed for $workspace/.zentik/patches/p1.json" ''
  expect_unchanged "$workspace" "$before"

  step "patch apply"
  touch -d '@1000000000' "$document"
  run_in "$root/elsewhere" "$Z" patch apply --document "../ws dir é/Poster/poster.zentik" \
    --patch "../ws dir é/Poster/.zentik/patches/p1.json" --message "  add hero  "
  placeholder "$(short_head "$workspace")" "@PATCHED@"
  expect 0 "Zentik patch applied and committed @PATCHED@" ''
  [[ "$(commit_count "$workspace")" == 3 ]] || fail "patch apply made no single commit"
  expect_last_commit "$workspace" "add hero" "poster.zentik"
  [[ "$(stat -c %Y "$document")" -gt 1000000000 ]] || fail "the document was not rewritten"
  [[ -z "$(git -C "$workspace" status --porcelain)" ]] || fail "patch apply left changes"
  expect_no_leftovers "$workspace"
}

comments_after_patch() {
  step "comments list after the patch"
  run_in "$workspace" "$Z" comments list --document poster.zentik --json
  expect 0 golden:comments.json ''
  run_in "$workspace" "$Z" comments list --document poster.zentik
  expect 0 golden:comments.txt ''
  # A flag placed first swallows --document as its value.
  run_in "$workspace" "$Z" comments list --json --document poster.zentik
  expect 2 '' "Comments list requires --document <file.zentik>."
}

negative_patches() {
  step "patches that are refused"
  local before
  before="$(state_of "$workspace")"
  printf '%s\n' '{"summary":"Flatten","operations":[{"op":"updateLayout","targetId":"page-1","layout":{"width":{"kind":"fixed","value":0}}}]}' \
    >"$root/flat.json"
  run_in "$workspace" "$Z" patch apply --document poster.zentik --patch "$root/flat.json" --message "flatten"
  expect 1 '' "zentik: AI patch operation 0 'updateLayout' failed for 'page-1': AI patch has invalid layout for 'page-1': width fixed value must be greater than 0."
  expect_unchanged "$workspace" "$before"

  printf '%s' '{"summary":"Cut","operations":[' >"$root/cut.json"
  run_in "$workspace" "$Z" patch apply --document poster.zentik --patch "$root/cut.json" --message "cut"
  expect 1 '' golden:patch-cut.txt
  expect_unchanged "$workspace" "$before"

  printf '%s\n' '{"summary":"Retitle","operations":[{"op":"updateText","targetId":"project-title","text":"Poster"}]}' \
    >"$root/retitle.json"
  run_in "$workspace" "$Z" patch apply --document poster.zentik --patch "$root/retitle.json" --message "   "
  expect 2 '' "Patch apply requires --message when writing the real document."
  expect_unchanged "$workspace" "$before"

  run_in "$workspace" "$Z" patch frobnicate --document poster.zentik --patch "$root/retitle.json"
  expect 2 '' "Unknown patch command 'frobnicate'."
  expect_unchanged "$workspace" "$before"

  run_in "$workspace" "$Z" patch apply --patch "$root/retitle.json" --message "retitle"
  expect 2 '' "Patch commands require --document <file.zentik> and --patch <patch.json>."
  expect_unchanged "$workspace" "$before"
}

export_images() {
  step "export"
  mkdir "$workspace/out"
  run_in "$workspace" "$Z" export --document poster.zentik --format PNG --out out/
  expect 0 "Exported png 1440x1024 to $workspace/out/page-1.png" ''
  expect_png "$workspace/out/page-1.png" 1440x1024
  run_in "$root/elsewhere" "$Z" export --document "../ws dir é/Poster/poster.zentik" --format png --scale 2 \
    --out "../ws dir é/Poster/out/double.png"
  expect 0 "Exported png 2880x2048 to $workspace/out/double.png" ''
  expect_png "$workspace/out/double.png" 2880x2048
  run_in "$workspace" "$Z" export --document poster.zentik --format SVG --scale 2 --out out
  expect 0 "Exported svg 1440x1024 to $workspace/out/page-1.svg" ''
  [[ "$(head -c 5 "$workspace/out/page-1.svg")" == "<?xml" || "$(head -c 4 "$workspace/out/page-1.svg")" == "<svg" ]] ||
    fail "poster.svg is no SVG"
  expect_no_leftovers "$workspace"

  local before
  before="$(state_of "$workspace")"
  run_in "$workspace" "$Z" export --document poster.zentik --format png --scale abc --out out
  expect 2 '' "Expected a number, got 'abc'."
  run_in "$workspace" "$Z" export --document poster.zentik --format png --scale " 1" --out out
  expect 2 '' "Expected a number, got ' 1'."
  # A file where the output's folder should be stops the export before anything is written.
  printf 'not a folder\n' >"$workspace/out/plain"
  before="$(state_of "$workspace")"
  run_in "$workspace" "$Z" export --document poster.zentik --format png --out out/plain/page.png
  expect 1 '' golden:export-blocked.txt
  expect_unchanged "$workspace" "$before"
  rm "$workspace/out/plain"

  cp "$fixtures/two-pages.zentik" "$root/two-pages.zentik"
  run_in "$root" "$Z" export --document two-pages.zentik --format png --out "$root/run"
  expect 2 '' "Export needs --page or --node for multipage documents. Available pages: page-1 \"Home\", page-2 \"About\""
  rm -r "$workspace/out"
}

break_the_document() {
  step "a truncated document"
  local size
  size="$(stat -c %s "$document")"
  truncate -s $((size / 2)) "$document"
  cp "$document" "$root/broken-copy"
  run_in "$root/elsewhere" "$Z" validate "../ws dir é/Poster/poster.zentik"
  expect 1 golden:validate-truncated.txt "Zentik validation failed for $document."

  # The workspace check runs before the patch is read, so even a patch that is not there cannot matter.
  local before
  before="$(state_of "$workspace")"
  run_in "$workspace" "$Z" patch apply --document poster.zentik --patch missing.json --message "retitle"
  expect 1 '' golden:workspace-truncated.txt
  expect_unchanged "$workspace" "$before"
}

recover_working_copy() {
  step "recover --dry-run"
  placeholder "$(git -C "$workspace" rev-parse HEAD)" "@PATCHED_FULL@"
  local before
  before="$(state_of "$workspace")"
  run_in "$root/elsewhere" "$Z" recover "../ws dir é/Poster/poster.zentik" --dry-run --json
  expect 0 golden:recover-dry-run.json ''
  expect_unchanged "$workspace" "$before"

  step "recover"
  run_in "$workspace" "$Z" recover poster.zentik
  expect 0 golden:recover.txt ''
  [[ "$(git -C "$workspace" show HEAD:poster.zentik | sha256sum | cut -d' ' -f1)" == "$(file_hash "$document")" ]] ||
    fail "the restored file differs from the last commit"
  local copies=("$workspace"/.zentik/recovery/broken/*/poster.zentik)
  [[ ${#copies[@]} == 1 ]] || fail "quarantine copies: ${copies[*]}"
  [[ "$(file_hash "${copies[0]}")" == "$(file_hash "$root/broken-copy")" ]] || fail "the quarantine copy differs from the broken file"
  [[ "$(commit_count "$workspace")" == 3 ]] || fail "recover committed the unchanged file"
  expect_no_leftovers "$workspace"
  rm -r "$workspace/.zentik/recovery"
}

recover_committed_break() {
  step "recover a committed break"
  local good_hash
  good_hash="$(file_hash "$document")"
  # The page's fixed width set to zero: the document still decodes but its page has no size.
  local content
  content="$(cat "$document"; printf x)"
  content="${content%x}"
  content="${content/'"value": 1440.0'/'"value": 0.0'}"
  printf '%s' "$content" >"$document"
  git -C "$workspace" add poster.zentik
  git -C "$workspace" -c user.name=Tester -c user.email=tester@example.invalid commit -q -m "break the page" -- poster.zentik
  run_in "$workspace" "$Z" validate poster.zentik
  expect 1 golden:validate-flat.txt "Zentik validation failed for $document."

  run_in "$workspace" "$Z" recover .
  placeholder "$(git -C "$workspace" rev-parse HEAD)" "@RECOVERED_FULL@"
  placeholder "$(short_head "$workspace")" "@RECOVERED@"
  expect 0 golden:recover-committed.txt ''
  [[ "$(file_hash "$document")" == "$good_hash" ]] || fail "the good version was not restored"
  [[ "$(commit_count "$workspace")" == 5 ]] || fail "recover made no single commit"
  expect_last_commit "$workspace" "zentik: recover valid project state" "poster.zentik"
  rm -r "$workspace/.zentik/recovery"
  [[ -z "$(git -C "$workspace" status --porcelain)" ]] || fail "recover left changes"
}

recover_partly() {
  step "recover two files, one without a good version"
  local good_hash
  good_hash="$(file_hash "$document")"
  cp "$fixtures/two-pages.zentik" "$workspace/loose.zentik"
  truncate -s 100 "$workspace/loose.zentik"
  truncate -s 100 "$document"
  run_in "$workspace" "$Z" recover .
  expect 1 golden:recover-partly.txt golden:recover-partly.err
  # The restorable file is written and kept out of any commit while the workspace is still broken.
  [[ "$(file_hash "$document")" == "$good_hash" ]] || fail "the restorable file was not restored"
  [[ "$(commit_count "$workspace")" == 5 ]] || fail "a partial recovery was committed"
  rm -r "$workspace/.zentik/recovery" "$workspace/loose.zentik"
  [[ -z "$(git -C "$workspace" status --porcelain)" ]] || fail "recover left changes"
  expect_repositories "ws dir é/Poster/.git"
}

recover_large_project() {
  step "recover a 10 MB project"
  # The committed version is read through `git show`; a pipe that is not drained while git writes would stall.
  local large="$parent/Large"
  local plan="$large/plan.zentik"
  mkdir "$large"
  write_large_project "$plan"
  [[ "$(stat -c %s "$plan")" -ge 10000000 ]] || fail "the large project has $(stat -c %s "$plan") bytes"
  git -C "$large" init -q
  git -C "$large" add plan.zentik
  git -C "$large" -c user.name=Tester -c user.email=tester@example.invalid commit -q -m "large plan" -- plan.zentik
  placeholder "$(git -C "$large" rev-parse HEAD)" "@LARGE_FULL@"
  local good_hash size
  good_hash="$(file_hash "$plan")"
  size="$(stat -c %s "$plan")"
  truncate -s $((size / 2)) "$plan"
  cp "$plan" "$root/large-broken-copy"

  local before
  before="$(state_of "$large")"
  run_in "$root/elsewhere" "$Z" recover "../ws dir é/Large/plan.zentik" --dry-run --json
  expect 0 golden:recover-large-dry-run.json ''
  expect_unchanged "$large" "$before"

  run_in "$large" "$Z" recover .
  expect 0 golden:recover-large.txt ''
  [[ "$(file_hash "$plan")" == "$good_hash" ]] || fail "the restored file differs from the committed one"
  local copies=("$large"/.zentik/recovery/broken/*/plan.zentik)
  [[ ${#copies[@]} == 1 ]] || fail "quarantine copies: ${copies[*]}"
  [[ "$(file_hash "${copies[0]}")" == "$(file_hash "$root/large-broken-copy")" ]] ||
    fail "the quarantine copy differs from the broken file"
  [[ "$(commit_count "$large")" == 1 ]] || fail "recover committed the unchanged file"
  [[ "$(git -C "$large" status --porcelain)" == "?? .zentik/" ]] || fail "recover left $(git -C "$large" status --porcelain)"
  expect_no_leftovers "$large"
  rm -r "$large" "$root/large-broken-copy"
}

brand_create() {
  step "brand create"
  brand="$parent/Acme"
  # A brief lacking one of its lists is refused before anything is created.
  local before
  before="$(state_of "$parent")"
  printf '%s\n' '{"personality":["calm"],"references":[],"metaphorsToExplore":[],"metaphorsToAvoid":[]}' \
    >"$root/incomplete-brief.json"
  run_in "$root/elsewhere" "$Z" brand create --name Acme --dir "../ws dir é" --brief ../incomplete-brief.json --json
  expect 1 '' "zentik: Missing key 'constraints' at <root>: No value associated with key \"constraints\"."
  expect_unchanged "$parent" "$before"
  run_in "$root/elsewhere" "$Z" brand create --dir "../ws dir é"
  expect 2 '' "Brand create requires --name <brand> and --dir <parent-folder>."
  expect_unchanged "$parent" "$before"

  cp "$fixtures/brief.json" "$root/brief.json"
  run_in "$root/elsewhere" "$Z" brand create --name Acme --dir "../ws dir é" --brief ../brief.json --json
  placeholder "$(short_head "$brand")" "@BRAND@"
  expect 0 golden:brand-create.json ''
  [[ "$(commit_count "$brand")" == 1 ]] || fail "brand create made $(commit_count "$brand") commits"
  expect_tool_identity "$brand"
  [[ "$(git -C "$brand" log -1 --format=%B)" == "zentik: create brand project Acme" ]] || fail "brand commit message"
  [[ -z "$(git -C "$brand" status --porcelain)" ]] || fail "brand create left changes"
  [[ "$(stat -c %s "$brand/.zentik/git-managed")" == 52 ]] || fail "brand marker size"
  [[ "$(stat -c %a "$brand/.zentik/tools/zentik")" == 755 ]] || fail "brand wrapper mode"
  expect_no_leftovers "$brand"
  expect_repositories $'ws dir é/Acme/.git\nws dir é/Poster/.git'
  run_in "$brand" ./.zentik/tools/zentik validate --all .
  expect 0 golden:brand-validate.txt ''

  before="$(state_of "$brand")"
  run_in "$parent" "$Z" brand create --name Acme --dir .
  expect 1 '' "zentik: A project already exists at '$brand'."
  expect_unchanged "$brand" "$before"
}

brand_preview() {
  step "brand preview"
  run_in "$brand" "$Z" brand preview --document acme-app-icon.zentik --page "App Icon" --out preview
  expect 0 golden:brand-preview.txt ''
  local size
  for size in 1024 512 256 128 64 32 16; do
    expect_png "$brand/preview/$size.png" "${size}x${size}"
  done
  [[ "$(head -c 4 "$brand/preview/icon.svg")" == "<svg" || "$(head -c 5 "$brand/preview/icon.svg")" == "<?xml" ]] ||
    fail "icon.svg is no SVG"
  cp "$brand/preview/report.json" "$root/run/stdout"
  : >"$root/run/stderr"
  status=0
  expect 0 golden:brand-report.json ''
  expect_no_leftovers "$brand"
  rm -r "$brand/preview"

  # An SVG that cannot be written is only a warning; the PNG files and the report still come.
  mkdir -p "$brand/preview/icon.svg"
  run_in "$brand" "$Z" brand preview --document acme-app-icon.zentik --page "App Icon" --out preview
  expect 0 golden:brand-preview-svg-blocked.txt ''
  for size in 1024 512 256 128 64 32 16; do
    expect_png "$brand/preview/$size.png" "${size}x${size}"
  done
  [[ -f "$brand/preview/report.json" ]] || fail "no report beside a failed SVG"
  expect_no_leftovers "$brand"
  rm -r "$brand/preview"

  run_in "$brand" "$Z" brand preview --page "App Icon" --out preview
  expect 2 '' "Brand preview requires --document <file.zentik>."
  run_in "$brand" "$Z" brand preview --document acme-app-icon.zentik --out preview
  expect 2 '' "Brand preview requires --page <id-or-name>."
  run_in "$brand" "$Z" brand preview --document acme-app-icon.zentik --page "App Icon"
  expect 2 '' "Brand preview requires --out <folder>."
  [[ ! -e "$brand/preview" ]] || fail "a refused preview wrote files"
}

brand_critique() {
  step "brand critique"
  # The icon page as generated has no findings: no patch is written, and --apply has nothing to announce.
  run_in "$brand" "$Z" brand critique --document acme-app-icon.zentik --page app-icon --apply
  expect 0 golden:brand-critique-clean.txt ''
  [[ ! -e "$brand/.zentik/patches/critique-comments.patch.json" ]] || fail "a clean critique wrote a patch"

  run_in "$root/elsewhere" "$Z" brand critique --document "../ws dir é/Acme/acme-app-icon.zentik" \
    --page "Decision Notes" --apply --json
  expect 0 golden:brand-critique.txt ''
  local patch="$brand/.zentik/patches/critique-comments.patch.json"
  cp "$patch" "$root/run/stdout"
  : >"$root/run/stderr"
  status=0
  expect 0 golden:brand-critique-patch.json ''
  [[ "$(commit_count "$brand")" == 1 ]] || fail "the critique committed"

  step "applying the critique patch"
  run_in "$brand" ./.zentik/tools/zentik patch apply --document acme-app-icon.zentik \
    --patch .zentik/patches/critique-comments.patch.json --message "zentik: apply brand critique comments"
  placeholder "$(short_head "$brand")" "@CRITIQUED@"
  expect 0 "Zentik patch applied and committed @CRITIQUED@" ''
  expect_last_commit "$brand" "zentik: apply brand critique comments" "acme-app-icon.zentik"
  run_in "$brand" "$Z" comments list --document acme-app-icon.zentik
  [[ "$status" == 0 && ! -s "$root/run/stderr" ]] || fail "comments list failed"
  expect_critique_listing "$root/run/stdout" decision-notes "Decision Notes" brand-comment-bodies.txt
}

brand_critique_crowded_subfolder() {
  step "brand critique with seven findings, the project file in a subfolder"
  # The patch goes beside the project file, not to the repository root above it, where the earlier critique's
  # patch stays as it was.
  local icons="$brand/icons" root_patch="$brand/.zentik/patches/critique-comments.patch.json"
  mkdir "$icons"
  cp "$fixtures/crowded-icon.zentik" "$icons/crowded-icon.zentik"
  git -C "$brand" add icons/crowded-icon.zentik
  git -C "$brand" -c user.name=Tester -c user.email=tester@example.invalid commit -q -m "crowded icon" -- icons/crowded-icon.zentik
  local commits root_patch_hash
  commits="$(commit_count "$brand")"
  root_patch_hash="$(file_hash "$root_patch")"
  run_in "$root/elsewhere" "$Z" brand critique --document "../ws dir é/Acme/icons/crowded-icon.zentik" \
    --page "Crowded Icon" --apply --json
  expect 0 golden:brand-critique-crowded.txt ''
  cp "$icons/.zentik/patches/critique-comments.patch.json" "$root/run/stdout"
  : >"$root/run/stderr"
  status=0
  expect 0 golden:brand-critique-crowded-patch.json ''
  [[ "$(file_hash "$root_patch")" == "$root_patch_hash" ]] || fail "the critique wrote to the repository root's patch"
  [[ "$(commit_count "$brand")" == "$commits" ]] || fail "the critique committed"
  expect_no_leftovers "$brand"

  step "applying the seven-finding critique patch through the wrapper"
  run_in "$icons" ../.zentik/tools/zentik patch apply --document crowded-icon.zentik \
    --patch .zentik/patches/critique-comments.patch.json --message "zentik: apply brand critique comments"
  placeholder "$(short_head "$brand")" "@CROWDED@"
  expect 0 "Zentik patch applied and committed @CROWDED@" ''
  [[ "$(commit_count "$brand")" == $((commits + 1)) ]] || fail "patch apply made no single commit"
  expect_last_commit "$brand" "zentik: apply brand critique comments" "icons/crowded-icon.zentik"
  run_in "$icons" "$Z" comments list --document crowded-icon.zentik
  [[ "$status" == 0 && ! -s "$root/run/stderr" ]] || fail "comments list failed"
  expect_critique_listing "$root/run/stdout" crowded-icon "Crowded Icon" brand-crowded-comment-bodies.txt
  local authors
  authors="$(stored_authors "$icons/crowded-icon.zentik")"
  [[ "$authors" == "$(printf 'Zentik Brand Critique\n%.0s' 1 2 3 4 5)" ]] || fail "stored comment authors: $authors"
  [[ -z "$(git -C "$brand" status --porcelain -- icons/crowded-icon.zentik)" ]] || fail "patch apply left changes"
  expect_no_leftovers "$brand"
}

assets_order() {
  step "assets list"
  cp "$fixtures/assets.zentik" "$root/assets.zentik"
  run_in "$root" "$Z" assets list --document assets.zentik
  expect 0 golden:assets.txt ''
  run_in "$root" "$Z" assets list --document assets.zentik --json
  expect 0 golden:assets.json ''
}

brand_create_text_and_enclosing() {
  step "brand create in text, with a padded name"
  local plain="$root/plain"
  mkdir -p "$plain"
  run_in "$root" "$Z" brand create --name " Acme " --dir plain
  placeholder_path "$plain" "@PARENT@"
  placeholder "$(short_head "$plain/Acme")" "@COMMIT@"
  expect 0 golden:brand-create.txt ''
  [[ "$(cd "$plain" && printf '%s\n' *)" == "Acme" ]] || fail "brand folders: $(ls "$plain")"
  [[ "$(commit_count "$plain/Acme")" == 1 ]] || fail "padded brand made $(commit_count "$plain/Acme") commits"
  [[ "$(git -C "$plain/Acme" log -1 --format=%B)" == "zentik: create brand project  Acme" ]] ||
    fail "padded brand commit message '$(git -C "$plain/Acme" log -1 --format=%B)'"
  expect_tool_identity "$plain/Acme"

  step "brand create inside an enclosing repository"
  local outer="$root/outer"
  mkdir -p "$outer"
  git -C "$outer" init -q
  printf 'one\n' >"$outer/kept.txt"
  git -C "$outer" add kept.txt
  git -C "$outer" -c user.name=Owner -c user.email=owner@example.invalid commit -q -m "owner's work"
  # The owner's unfinished work: a modified, a staged and an untracked file.
  printf 'two\n' >>"$outer/kept.txt"
  printf 'staged\n' >"$outer/staged.txt"
  git -C "$outer" add staged.txt
  printf 'loose\n' >"$outer/loose.txt"
  local status_before
  status_before="$(git -C "$outer" status --porcelain)"
  run_in "$root/elsewhere" "$Z" brand create --name Acme --dir ../outer
  placeholder_path "$outer" "@PARENT@"
  placeholder "$(short_head "$outer")" "@COMMIT@"
  expect 0 golden:brand-create.txt ''
  [[ ! -e "$outer/Acme/.git" ]] || fail "brand create nested a repository"
  [[ "$(git -C "$outer/Acme" rev-parse --show-toplevel)" == "$outer" ]] || fail "the brand left the enclosing repository"
  [[ "$(commit_count "$outer")" == 2 ]] || fail "enclosing repository has $(commit_count "$outer") commits"
  local committed expected_files
  committed="$(git -C "$outer" show --name-only --format= HEAD)"
  expected_files="$(cd "$outer" && find Acme -type f | LC_ALL=C sort)"
  [[ "$committed" == "$expected_files" ]] || fail "files of the brand commit: $committed"
  [[ "$(git -C "$outer" log -1 --format=%B)" == "zentik: create brand project Acme" ]] || fail "brand commit message"
  expect_tool_identity "$outer"
  [[ "$(git -C "$outer" status --porcelain)" == "$status_before" ]] || fail "the owner's changes were touched"
  [[ "$(git -C "$outer" show HEAD:kept.txt)" == "one" ]] || fail "the owner's modification was committed"
  expect_no_leftovers "$outer"
  expect_repositories $'outer/.git\nplain/Acme/.git\nws dir é/Acme/.git\nws dir é/Poster/.git'
}

dispatch_texts
project_create
validate_through_wrapper
comments_empty
patch_validate_and_apply
comments_after_patch
negative_patches
export_images
break_the_document
recover_working_copy
recover_committed_break
recover_partly
recover_large_project
brand_create
brand_preview
brand_critique
brand_critique_crowded_subfolder
assets_order
brand_create_text_and_enclosing
echo "cli acceptance: all steps passed"
