# Makes a small older all-channel database (frames on channels 2 and 5), converts it into two channel databases
# and checks that each holds its channel's frames and signal.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SCHEMA} schema)
file(WRITE ${WORK}/old.sql "${schema}
INSERT INTO DataTypes VALUES (10, 'Intel');
INSERT INTO CommandId (MsgId, ChannelNo, ECANFLAG, MsgName, PrmMapId, DataCount, EmbeddedIdFlag)
  VALUES (256, 2, 0, 'Two', 1, 8, 0), (512, 5, 1, 'Five', 1, 8, 0);
INSERT INTO ParameterMapDetails VALUES (1, 0, 0, 7);
INSERT INTO Parameters (ParamId, ParameterName, LengthInBits, DataTypeId) VALUES (7, 'Speed', 16, 2);
")
execute_process(COMMAND ${SQLITE3} ${WORK}/old.mdb INPUT_FILE ${WORK}/old.sql RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not make the older database: ${rc}")
endif()
execute_process(COMMAND ${DB_IMPORT} --convert ${WORK}/old.mdb 2=${WORK}/two.mdb 5=${WORK}/five.mdb
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "conversion failed: ${rc}")
endif()
foreach(pair "two;Two;1" "five;Five;2")
  list(GET pair 0 file)
  list(GET pair 1 name)
  list(GET pair 2 protocol)
  execute_process(COMMAND ${SQLITE3} ${WORK}/${file}.mdb
                  "SELECT c.MsgName, c.ProtocolId, p.ParameterName FROM CommandId c JOIN ParameterMapDetails d ON d.PrmMapId = c.PrmMapID JOIN Parameters p ON p.ParamId = d.ParamId"
                  OUTPUT_VARIABLE rows OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rows STREQUAL "${name}|${protocol}|Speed")
    message(FATAL_ERROR "${file}.mdb holds '${rows}'")
  endif()
endforeach()
# One file under two spellings is refused before anything is written.
file(MAKE_DIRECTORY ${WORK}/sub)
execute_process(COMMAND ${DB_IMPORT} --convert ${WORK}/old.mdb 2=${WORK}/dup.mdb 5=${WORK}/sub/../dup.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "Database name cannot be duplicated")
  message(FATAL_ERROR "duplicate targets accepted: ${rc} ${err}")
endif()
if(EXISTS ${WORK}/dup.mdb)
  message(FATAL_ERROR "a refused conversion wrote dup.mdb")
endif()
# A link to a file not there yet names the file it leads to: alias.mdb -> same.mdb and same.mdb as two targets
# are one file, refused before anything is written (no "successful", no channel lost).
file(CREATE_LINK same.mdb ${WORK}/alias.mdb SYMBOLIC)
execute_process(COMMAND ${DB_IMPORT} --convert ${WORK}/old.mdb 2=${WORK}/same.mdb 5=${WORK}/alias.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "Database name cannot be duplicated" OR err MATCHES "successful")
  message(FATAL_ERROR "a target and a link to it accepted: ${rc} ${err}")
endif()
if(EXISTS ${WORK}/same.mdb)
  message(FATAL_ERROR "a refused conversion wrote same.mdb")
endif()
# A target that is the source (here through a link) would replace the database being converted.
file(CREATE_LINK old.mdb ${WORK}/old-alias.mdb SYMBOLIC)
file(SHA1 ${WORK}/old.mdb old_sum)
execute_process(COMMAND ${DB_IMPORT} --convert ${WORK}/old.mdb 2=${WORK}/old-alias.mdb 5=${WORK}/fresh.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(SHA1 ${WORK}/old.mdb old_sum_after)
if(rc EQUAL 0 OR NOT err MATCHES "Database name cannot be duplicated" OR NOT old_sum STREQUAL old_sum_after)
  message(FATAL_ERROR "the source taken as a target: ${rc} ${err}")
endif()
# A link to a missing file as the only link: the converted database goes where it leads, the link stays.
file(CREATE_LINK made.mdb ${WORK}/to-made.mdb SYMBOLIC)
execute_process(COMMAND ${DB_IMPORT} --convert ${WORK}/old.mdb 2=${WORK}/to-made.mdb 5=${WORK}/five2.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT IS_SYMLINK ${WORK}/to-made.mdb OR NOT EXISTS ${WORK}/made.mdb)
  message(FATAL_ERROR "conversion through a link to a missing file: ${rc} ${err}")
endif()
execute_process(COMMAND ${SQLITE3} ${WORK}/made.mdb "SELECT MsgName FROM CommandId" OUTPUT_VARIABLE rows
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rows STREQUAL "Two")
  message(FATAL_ERROR "made.mdb holds '${rows}'")
endif()
# A FIFO as a target is refused before anything is written, and the run ends (no open waits on it).
execute_process(COMMAND mkfifo ${WORK}/pipe.mdb RESULT_VARIABLE rc)
if(rc EQUAL 0)
  execute_process(COMMAND ${DB_IMPORT} --convert ${WORK}/old.mdb 2=${WORK}/pipe.mdb 5=${WORK}/five3.mdb
                  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
  if(rc EQUAL 0 OR NOT err MATCHES "Error in Creating file" OR EXISTS ${WORK}/five3.mdb)
    message(FATAL_ERROR "a FIFO as a conversion target: ${rc} ${err}")
  endif()
  if(NOT EXISTS ${WORK}/pipe.mdb OR IS_DIRECTORY ${WORK}/pipe.mdb)
    message(FATAL_ERROR "the FIFO was replaced")
  endif()
endif()
