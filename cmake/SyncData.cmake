# Brings the program folder's copy of data/ up to date without losing what the user did there.
#   cmake -DSRC=<data folder> -DDST=<program folder> -P SyncData.cmake
#
# The program folder is also where the user's library lives (groups.xml, imported systems,
# disabled systems), so a plain copy on every build would undo the user's work. A manifest of
# what was shipped last time (DST/.shipped: "<sha256> <path>" per line) tells the cases apart:
#   - a shipped file the user has not changed is replaced by the new version;
#   - a shipped file the user changed is kept (and said so);
#   - a file shipped before but no longer is removed, unless the user changed it;
#   - files the user added are never touched.
cmake_minimum_required(VERSION 3.20)

set(manifest "${DST}/.shipped")
set(old_paths "")
set(old_hashes "")
if(EXISTS "${manifest}")
  file(STRINGS "${manifest}" lines ENCODING UTF-8)
  foreach(line IN LISTS lines)
    string(SUBSTRING "${line}" 0 64 hash)
    string(SUBSTRING "${line}" 65 -1 path)
    list(APPEND old_hashes "${hash}")
    list(APPEND old_paths "${path}")
  endforeach()
endif()

# Whether DST/<path> is as shipped last time (or missing): then it may be replaced or removed.
function(untouched path result)
  set(target "${DST}/${path}")
  if(NOT EXISTS "${target}")
    set(${result} TRUE PARENT_SCOPE)
    return()
  endif()
  list(FIND old_paths "${path}" at)
  if(at EQUAL -1)
    set(${result} FALSE PARENT_SCOPE)
    return()
  endif()
  list(GET old_hashes ${at} shipped)
  file(SHA256 "${target}" now)
  if(now STREQUAL shipped)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SRC}" "${SRC}/*")
list(SORT files)
set(new_manifest "")
foreach(path IN LISTS files)
  file(SHA256 "${SRC}/${path}" hash)
  string(APPEND new_manifest "${hash} ${path}\n")
  set(target "${DST}/${path}")
  if(EXISTS "${target}")
    file(SHA256 "${target}" current)
    if(current STREQUAL hash)
      continue()
    endif()
  endif()
  untouched("${path}" replace)
  if(NOT replace AND NOT EXISTS "${manifest}")
    # A program folder from before the manifest: everything in it came from data/.
    set(replace TRUE)
  endif()
  if(replace)
    get_filename_component(dir "${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    # Copied beside the target first, so that a failed copy (a full disk) never leaves a cut
    # file in the program folder: the old file stays, the manifest is not written, and the
    # build stops with the reason.
    file(COPY_FILE "${SRC}/${path}" "${target}.sync-tmp" RESULT copied)
    if(NOT copied EQUAL 0)
      file(REMOVE "${target}.sync-tmp")
      message(FATAL_ERROR "Cannot bring ${path} up to date in the program folder: ${copied}")
    endif()
    file(RENAME "${target}.sync-tmp" "${target}")
  else()
    message(STATUS "Kept the program folder's own ${path} (changed there since it was shipped)")
  endif()
endforeach()

foreach(path IN LISTS old_paths)
  list(FIND files "${path}" still)
  if(still EQUAL -1 AND EXISTS "${DST}/${path}")
    untouched("${path}" remove)
    if(remove)
      file(REMOVE "${DST}/${path}")
    endif()
  endif()
endforeach()

file(WRITE "${manifest}.tmp" "${new_manifest}")
file(RENAME "${manifest}.tmp" "${manifest}")
