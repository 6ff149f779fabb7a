unit Unix;

interface

uses Forms, DBTables;

type
  TfrmUnix = class(TForm)
    Database1: TDatabase;
  end;

implementation

{$R *.dfm}

end.
