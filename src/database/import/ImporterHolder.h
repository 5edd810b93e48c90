#pragma once
// The two import parsers that the import commands keep between their passes: the Vector text report's, whose
// model the wizard shows (also for the frames of a DBC parse), and the DBC one. Each is made on first use; both
// go with the application object's owned lists, the DBC one first (its frames may be the text importer's model).
class CDbcImporter;
class CVectorTxtImporter;

CVectorTxtImporter &HeldVectorTxtImporter();
CDbcImporter &HeldDbcImporter();
// The text report importer when one was made, else null.
CVectorTxtImporter *ExistingVectorTxtImporter();
