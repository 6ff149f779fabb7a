unit Binary;

interface

uses Forms, DBTables;

type
  TfrmBinary = class(TForm)
    dbBin: TDatabase;
  end;

implementation

{$R *.dfm}

end.
