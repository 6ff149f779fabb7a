unit Archive;

interface

uses
  SysUtils, Classes, Forms, DB, DBTables, IBDatabase;

type
  TfrmArchive = class(TForm)
    Database1: TDatabase;
    Transaction: TIBTransaction;
    tblArchive: TTable;
  public
    procedure OpenArchive;
  end;

var
  frmArchive: TfrmArchive;

implementation

{$R *.dfm}

// The «TTable» of the archive, opened in the TIBTransaction’s context.
procedure TfrmArchive.OpenArchive;
begin
  Transaction.DefaultDatabase := nil;
  Transaction.Active := True;
  tblArchive.TableName := 'ARCHIVE';
  with tblArchive do
    IndexFieldNames := 'ORDERNO';
  tblArchive.Open;
end;

end.
