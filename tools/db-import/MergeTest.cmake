# Imports the two BMW files of tests/data, merges them into a new database and checks the merge ran to its end.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(pair "bmw_e9x_e8x.dbc;a.mdb" "BMW E-series CAN dev.dbc;b.mdb")
  list(GET pair 0 source)
  list(GET pair 1 target)
  execute_process(COMMAND ${DB_IMPORT} ${DATA}/dbc/opendbc/${source} ${WORK}/${target} RESULT_VARIABLE rc)
  # Both files mix byte orders: the database is written without the signals of the other order (exit 3).
  if(NOT rc EQUAL 3 OR NOT EXISTS ${WORK}/${target})
    message(FATAL_ERROR "import of ${source} failed: ${rc}")
  endif()
endforeach()
# The two files share frames: the second source's repeated frames are left out and named (exit 3).
execute_process(COMMAND ${DB_IMPORT} --merge ${WORK}/merged.mdb ${WORK}/a.mdb ${WORK}/b.mdb RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 3)
  message(FATAL_ERROR "merge failed: ${rc}")
endif()
if(NOT err MATCHES "These frames are not merged:\nFrame Id 0AA \"AccPedal_0AA\" of protocol CAN - STD in [^\n]*/b.mdb: an earlier frame of its protocol has its identifier or name\n")
  message(FATAL_ERROR "the repeated frames are not named: ${err}")
endif()
if(NOT EXISTS ${WORK}/merged.mdb)
  message(FATAL_ERROR "no merged database")
endif()
file(GLOB left ${WORK}/.*merging*)
if(left)
  message(FATAL_ERROR "temporary files left: ${left}")
endif()
# Sources that cannot be read: the merge fails and the target keeps its bytes.
file(WRITE ${WORK}/junk.mdb "no database")
file(WRITE ${WORK}/empty.mdb "")
file(SHA256 ${WORK}/merged.mdb before)
execute_process(COMMAND ${DB_IMPORT} --merge ${WORK}/merged.mdb ${WORK}/junk.mdb ${WORK}/empty.mdb RESULT_VARIABLE rc)
file(SHA256 ${WORK}/merged.mdb after)
if(rc EQUAL 0 OR NOT before STREQUAL after)
  message(FATAL_ERROR "a merge of unreadable sources: exit ${rc}, target changed: ${before} ${after}")
endif()
# Through a link to a file not there yet: the merged database goes where the link leads and the link stays; a
# complete leftover of an earlier merge of that target that was ended part way (older than this run) goes, a
# younger one and another target's stay.
file(CREATE_LINK linked.mdb ${WORK}/to-linked.mdb SYMBOLIC)
file(WRITE ${WORK}/.to-linked.0a1b2c3d.merging.mdb "a merge that was killed")
file(WRITE ${WORK}/.other.0a1b2c3d.merging.mdb "another target's")
execute_process(COMMAND touch -d "2001-01-01 00:00:00" ${WORK}/.to-linked.0a1b2c3d.merging.mdb
                ${WORK}/.other.0a1b2c3d.merging.mdb)
execute_process(COMMAND ${DB_IMPORT} --merge ${WORK}/to-linked.mdb ${WORK}/a.mdb ${WORK}/b.mdb RESULT_VARIABLE rc)
if(NOT rc EQUAL 3 OR NOT IS_SYMLINK ${WORK}/to-linked.mdb OR NOT EXISTS ${WORK}/linked.mdb)
  message(FATAL_ERROR "merge through a link to a missing file: ${rc}")
endif()
file(READ ${WORK}/linked.mdb head LIMIT 15 HEX)
if(NOT head STREQUAL "53514c69746520666f726d61742033") # "SQLite format 3"
  message(FATAL_ERROR "linked.mdb is no database")
endif()
if(EXISTS ${WORK}/.to-linked.0a1b2c3d.merging.mdb OR NOT EXISTS ${WORK}/.other.0a1b2c3d.merging.mdb)
  message(FATAL_ERROR "the leftovers of ended merges: only the target's own go")
endif()
# A FIFO as the target is refused before a source is read, and the run ends (no open waits on it).
execute_process(COMMAND mkfifo ${WORK}/pipe.mdb RESULT_VARIABLE rc)
if(rc EQUAL 0)
  execute_process(COMMAND ${DB_IMPORT} --merge ${WORK}/pipe.mdb ${WORK}/a.mdb RESULT_VARIABLE rc ERROR_VARIABLE err
                  TIMEOUT 120)
  if(rc EQUAL 0 OR NOT err MATCHES "Error in Creating file")
    message(FATAL_ERROR "a FIFO as the merge target: ${rc} ${err}")
  endif()
endif()
# An import onto a FIFO is refused the same way.
if(EXISTS ${WORK}/pipe.mdb)
  execute_process(COMMAND ${DB_IMPORT} ${DATA}/dbc/opendbc/bmw_e9x_e8x.dbc ${WORK}/pipe.mdb RESULT_VARIABLE rc
                  ERROR_VARIABLE err TIMEOUT 120)
  if(rc EQUAL 0 OR NOT err MATCHES "not a regular file")
    message(FATAL_ERROR "a FIFO as the import target: ${rc} ${err}")
  endif()
endif()
