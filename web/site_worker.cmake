# Writes the site's service worker, SITE/sw.js, from TEMPLATE: the list of every other file of
# the site, and a version made of their digests, so that any change to any file makes a new
# version. Run by the browser build once the programs are linked (cmake -P).
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(FILES "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND FILES "  '${file}',\n")
endforeach()
string(SHA256 VERSION "${digests}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
