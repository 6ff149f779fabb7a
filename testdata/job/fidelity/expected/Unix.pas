unit Unix;

interface

uses Forms, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmUnix = class(TForm)
    Database1: TVRXConnection;
    Transaction: TVRXTransaction;
  end;

implementation

{$R *.dfm}

end.
