# cmake -DPAGE_DIR=... -DSOURCES=... -DICONS=... -P WebPage.cmake
# Puts the page's own files beside the built game in PAGE_DIR and writes the service worker with the
# list of every file the page needs and a version made from their contents, so a new build replaces
# the kept copies and an unchanged one keeps them.
file(COPY_FILE ${ICONS}/256x256/apps/coralwick.png ${PAGE_DIR}/icon-256.png ONLY_IF_DIFFERENT)
file(COPY_FILE ${ICONS}/512x512/apps/coralwick.png ${PAGE_DIR}/icon-512.png ONLY_IF_DIFFERENT)
file(COPY_FILE ${SOURCES}/index.html ${PAGE_DIR}/index.html ONLY_IF_DIFFERENT)
file(COPY_FILE ${SOURCES}/manifest.webmanifest ${PAGE_DIR}/manifest.webmanifest ONLY_IF_DIFFERENT)

set(files index.html coralwick.js coralwick.wasm coralwick.worker.js coralwick.data manifest.webmanifest
          icon-256.png icon-512.png)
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
