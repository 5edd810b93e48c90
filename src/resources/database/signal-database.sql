-- The tables and columns of a channel signal database as the program reads them: the frame table with its
-- embedded identifiers, the parameter map of each frame, the parameters and their kinds (scaled, floating point,
-- state encoded with its interpretations, bit mapped), the data types (record 10 names the byte order), the
-- units and the version record.
CREATE TABLE CommandId (MsgId INTEGER, ProtocolId INTEGER, MsgName TEXT, Acronym TEXT, EmbeddedIDFlag INTEGER,
                        DiagFlag INTEGER, RTR_bit INTEGER, RepetationRate INTEGER, Comment TEXT, PrmMapID INTEGER,
                        DataCount INTEGER);
CREATE TABLE EmbeddedId (MsgId INTEGER, ProtocolId INTEGER, EmbeddedId INTEGER, PrmMapId INTEGER);
CREATE TABLE ParameterMapDetails (PrmMapId INTEGER, StartByte INTEGER, StartBit INTEGER, ParamId INTEGER);
CREATE TABLE Parameters (ParamId INTEGER, ParameterName TEXT, ParameterAcronym TEXT, LengthInBits INTEGER,
                         DataTypeId INTEGER);
CREATE TABLE DataTypes (DataTypeId INTEGER, Description TEXT);
CREATE TABLE TypeScaled (ParamId INTEGER, Resolution REAL, Offset REAL, SignedFlag INTEGER, UnitId INTEGER);
CREATE TABLE TypeSFP (ParamId INTEGER, UnitId INTEGER);
CREATE TABLE TypeStateEncoded (ParamID INTEGER, InterpListId INTEGER);
CREATE TABLE Interpretations (InterpListId INTEGER, Value REAL, Interpretation TEXT);
CREATE TABLE TypeBitMapped (ParamId INTEGER, StartBitNumber INTEGER, ParamIdStateEncoded INTEGER);
CREATE TABLE Units (UnitID INTEGER, UnitDescript TEXT);
CREATE TABLE TvlVersion (TvlVersion TEXT);
