unit Damaged;

interface

uses Forms, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmDamaged = class(TForm)
    qryA: TVRXQuery;
  end;

implementation

{$R *.dfm}

end.
