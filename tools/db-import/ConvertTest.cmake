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
