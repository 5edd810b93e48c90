# Imports into new databases and checks the exit status: 0 for a file whose every signal is taken, 3 (and the count
# in the output) for one whose signals of the other byte order are left out; the database is written either way.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${DB_IMPORT} ${DATA}/dbc/others/motohawk.dbc ${WORK}/motohawk.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/motohawk.mdb)
  message(FATAL_ERROR "import of motohawk.dbc: exit ${rc}: ${err}")
endif()
# 59 Motorola and 4 Intel signals: a file of mixed orders gives an Intel database, without the 59.
execute_process(COMMAND ${DB_IMPORT} "${DATA}/dbc/opendbc/BMW E-series CAN dev.dbc" ${WORK}/bmw.mdb
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT EXISTS ${WORK}/bmw.mdb)
  message(FATAL_ERROR "import of BMW E-series CAN dev.dbc: exit ${rc}: ${err}")
endif()
if(NOT err MATCHES "db-import: 59 signals were not imported: 59 with the byte order the database does not take, 0 ")
  message(FATAL_ERROR "no count of the signals left out: ${err}")
endif()
