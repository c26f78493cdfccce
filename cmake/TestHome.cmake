# coralwick_test_launcher: the command every test runs under (tests/home/private_home.sh.in), which
# gives the test process a private HOME and XDG folders in the build tree.
set(coralwick_test_homes ${CMAKE_BINARY_DIR}/test-homes)
set(coralwick_test_cache ${CMAKE_BINARY_DIR}/test-cache)
set(coralwick_test_launcher ${CMAKE_BINARY_DIR}/private_home)
configure_file(${PROJECT_SOURCE_DIR}/tests/home/private_home.sh.in ${coralwick_test_launcher} @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
