unit Binary;

interface

uses Forms, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmBinary = class(TForm)
    dbBin: TVRXConnection;
    Transaction: TVRXTransaction;
  end;

implementation

{$R *.dfm}

end.
