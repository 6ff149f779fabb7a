unit Child;

interface

uses Forms, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmChild = class(TForm)
    qryC: TVRXQuery;
  end;

implementation

{$R *.dfm}

end.
