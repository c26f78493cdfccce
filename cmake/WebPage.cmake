# cmake -DPAGE_DIR=... -DSOURCES=... -DPO_DIR=... -DPICTURES=... -DPICTURE_NAMES=a.png,b.png -P WebPage.cmake
# Puts the page's own files beside the built game in PAGE_DIR and writes the service worker with the
# list of every file the page needs and a version made from their contents, so a new build replaces
# the kept copies and an unchanged one keeps them.
string(REPLACE "," ";" PICTURE_NAMES "${PICTURE_NAMES}")
foreach(name IN LISTS PICTURE_NAMES)
  file(COPY_FILE ${PICTURES}/${name} ${PAGE_DIR}/${name} ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${SOURCES}/manifest.webmanifest ${PAGE_DIR}/manifest.webmanifest ONLY_IF_DIFFERENT)
# The page's loading bar knows how large the game's downloads are.
set(sizes "")
foreach(name coralwick.wasm coralwick.data)
  file(SIZE ${PAGE_DIR}/${name} size)
  string(APPEND sizes "${sizes_separator}\"${name}\": ${size}")
  set(sizes_separator ", ")
endforeach()
set(CORALWICK_PAGE_FILE_SIZES "{${sizes}}")
configure_file(${SOURCES}/index.html ${PAGE_DIR}/index.html @ONLY)
# The catalogues, for the page's own texts (platform/web/page_texts.js), which are shown before the
# game's files have come.
file(GLOB catalogues RELATIVE ${PO_DIR} ${PO_DIR}/*.po)
file(MAKE_DIRECTORY ${PAGE_DIR}/po)
list(SORT catalogues)
set(languages "")
foreach(name IN LISTS catalogues)
  file(COPY_FILE ${PO_DIR}/${name} ${PAGE_DIR}/po/${name} ONLY_IF_DIFFERENT)
  string(REGEX REPLACE "\\.po$" "" code ${name})
  list(APPEND languages "'${code}'")
endforeach()
list(TRANSFORM catalogues PREPEND po/)
string(REPLACE ";" ", " CORALWICK_PAGE_LANGUAGES "${languages}")
configure_file(${SOURCES}/page_texts.js ${PAGE_DIR}/page_texts.js @ONLY)

set(files index.html page_texts.js coralwick.js coralwick.wasm coralwick.worker.js coralwick.data manifest.webmanifest
          ${PICTURE_NAMES} ${catalogues})
set(hashes "")
set(listed "")
foreach(name IN LISTS files)
  if(NOT EXISTS ${PAGE_DIR}/${name})
    message(FATAL_ERROR "the page has no ${name}")
  endif()
  file(SHA256 ${PAGE_DIR}/${name} hash)
  string(APPEND hashes "${hash}")
  string(APPEND listed "  './${name}',\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 CORALWICK_PAGE_VERSION)
set(CORALWICK_PAGE_FILES "${listed}")
configure_file(${SOURCES}/sw.js ${PAGE_DIR}/sw.js @ONLY)
