# Embeds a file's bytes into a C++ library at build time.
#
# Included: defines zentik_embed_file(<target> <file> <function>), which adds to <target> a generated source
# defining `std::string_view zentik::<function>() noexcept` over the file's exact bytes, regenerated whenever
# the file changes. Run with `cmake -P` (as that rule does): writes one such source. Its names carry the
# function's, so that the sources of several files compile together in a unity build.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  # Sixteen bytes a line.
  set(bytes "")
  set(offset 0)
  while(offset LESS hex_length)
    string(SUBSTRING "${hex}" ${offset} 32 chunk)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," chunk "${chunk}")
    string(APPEND bytes "    ${chunk}\n")
    math(EXPR offset "${offset} + 32")
  endwhile()
  get_filename_component(input_name "${INPUT}" NAME)
  file(WRITE "${OUTPUT}.new"
"// Generated at build time from ${input_name}; edit that file instead.
#include <cstddef>
#include <string_view>

namespace zentik {

namespace {

// One zero byte more keeps the array valid for an empty file.
constexpr unsigned char ${FUNCTION}Bytes[] = {
${bytes}    0x00};
constexpr std::size_t ${FUNCTION}Size = ${size};

} // namespace

std::string_view ${FUNCTION}() noexcept { return {reinterpret_cast<const char*>(${FUNCTION}Bytes), ${FUNCTION}Size}; }

} // namespace zentik
")
  file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.new")
  return()
endif()

set(ZENTIK_EMBED_FILE_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(zentik_embed_file target input function)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}/${function}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -DINPUT=${input} -DOUTPUT=${output} -DFUNCTION=${function}
            -P "${ZENTIK_EMBED_FILE_SCRIPT}"
    DEPENDS "${input}" "${ZENTIK_EMBED_FILE_SCRIPT}"
    COMMENT "Embedding ${function}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
