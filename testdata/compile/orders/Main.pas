unit Main;

interface

uses
  SysUtils, Classes, Forms, StdCtrls, Dialogs, DB, DBTables;

type
  TfrmMain = class(TForm)
    lblCount: TLabel;
    btnOpen: TButton;
    Database1: TDatabase;
    qryCount: TQuery;
    procedure btnOpenClick(Sender: TObject);
  private
    procedure Count(Query: TQuery);
  end;

var
  frmMain: TfrmMain;

implementation

uses
  DataMod;

{$R *.dfm}

// Counts the rows of «ORDERS» with a TQuery of the form.
procedure TfrmMain.Count(Query: TQuery);
begin
  if not Query.Database.Connected then
    Database1.Open;
  Query.Close;
  Query.SQL.Text := 'select count(*) from ORDERS';
  Query.Open;
  lblCount.Caption := Query.Fields[0].AsString;
end;

procedure TfrmMain.btnOpenClick(Sender: TObject);
begin
  try
    Count(qryCount);
    dmOrders.OpenOrders('%');
  except
    on E: EDBEngineError do
      ShowMessage('The orders could not be read: ' + E.Message);
  end;
end;

end.
